/*
 * Drives the logical button layer through simulated keys, pad buttons and stick positions, then
 * checks what each context's buttons answer. A test sets a device state, steps the world once per
 * frame and reads the buttons after the step, because counts such as Push and Repeat advance with
 * the update. Gating differs: switching a context off silences its buttons at once, without a
 * step. Input and MyInput are reached through static calls, so the fixture resets the devices on
 * both sides of a test and ties them to a world of its own. The tests outside the fixture do this
 * themselves or update a context by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "input/MyInput.h"
#include "input/MyInputStandalone.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

using platform::Input;
using platform::Key;
using Button = MyInputContext::Button;

namespace {

// One reading of a button's five questions, so that a check can use the same moment for all of
// them.
struct Answers {
    bool push, hold, release, free, repeat;
};

// The braces fill the fields by position, so the order of the calls has to follow the order of the
// fields in Answers.
Answers Ask(const MyInputButton& b) {
    return {b.Push(), b.Hold(), b.Release(), b.Free(), b.Repeat()};
}

class LogicalInput : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test may have left held before the devices are tied to this
        // world.
        Input::Reset();
        Input::Attach(world);
        // Contexts start switched off, and a button in such a context answers false to everything,
        // so the story context is turned on here.
        MyInput::ChangeContext(MyInput::Context::Adv);
    }
    void TearDown() override { Input::Reset(); }

    // TearDown runs before the members are destroyed, so Input is reset while this world still
    // exists.
    platform::World world;
};

TEST_F(LogicalInput, HeldKeyPushesOnceAndRepeatsAtASteadyPace) {
    // The first repeat coincides with the push, the second comes on held frame 20, and from there
    // one follows every 5 frames.
    const std::set<int> repeats{1, 20, 25, 30, 35, 40};
    const MyInputButton& ok = MyInput::Adv().Ok();
    Input::Keys().SetHeld(Key::Return, true);
    for (int f = 1; f <= 40; ++f) {
        world.Step();
        SCOPED_TRACE("held frame " + std::to_string(f));
        EXPECT_EQ(ok.Push(), f == 1);
        EXPECT_EQ(ok.Repeat(), repeats.count(f) == 1);
        EXPECT_TRUE(ok.Hold());
        EXPECT_FALSE(ok.Free());
        EXPECT_FALSE(ok.Release());
        // The count is 1 on the frame of the push, not 0, which is why the repeat frames above can
        // be compared with it directly.
        EXPECT_EQ(ok.Frame(), f);
    }
    Input::Keys().SetHeld(Key::Return, false);
    // The first update without the key reports both Release and Free, and the frame count drops
    // straight to 0.
    world.Step();
    EXPECT_TRUE(ok.Release());
    EXPECT_TRUE(ok.Free());
    EXPECT_FALSE(ok.Hold());
    EXPECT_FALSE(ok.Repeat());
    EXPECT_EQ(ok.Frame(), 0);
    world.Step();
    EXPECT_FALSE(ok.Release()) << "a release lasts one update";
    EXPECT_TRUE(ok.Free());
}

TEST_F(LogicalInput, SwitchedOffContextAnswersFalseAndKeepsCounting) {
    // Naming only Menu also switches off Adv, which the fixture had turned on.
    MyInput::ChangeContext(MyInput::Context::Menu);
    const MyInputButton& next = MyInput::Adv().Next();
    world.Step();
    EXPECT_FALSE(next.Free()) << "not even Free while off";
    EXPECT_TRUE(MyInput::Menu().Next().Free());
    Input::Keys().SetHeld(Key::PageDown, true);
    // PageDown stays held for 27 updates while the story context is off. Its buttons must hide
    // this from the caller but still count the frames.
    for (int f = 1; f <= 27; ++f) {
        world.Step();
        const Answers a = Ask(next);
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_FALSE(a.push || a.hold || a.release || a.free || a.repeat);
    }
    EXPECT_TRUE(MyInput::Menu().Next().Hold()) << "the menu context has its own buttons";

    MyInput::ChangeContext(MyInput::Context::Adv);
    // The loop goes on with the numbering of the hidden frames. Repeats on 30 and 35 prove that
    // the count kept running: had it restarted at the switch, frame 28 would be a push with a
    // repeat and the next repeat would wait until frame 47.
    for (int f = 28; f <= 36; ++f) {
        world.Step();
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_FALSE(next.Push()) << "a key held through the switch is not newly pushed";
        EXPECT_TRUE(next.Hold());
        EXPECT_EQ(next.Repeat(), f == 30 || f == 35);
    }
    // PageDown is still down here, so this false comes from the menu context being off and not
    // from the key.
    EXPECT_FALSE(MyInput::Menu().Next().Hold());
}

TEST_F(LogicalInput, OverrideForOneUpdatePushesThenReleases) {
    MyInputButton& ok = MyInput::Adv().Ok();
    // The override is read during the step. Taking it back afterwards does not alter the answer
    // already computed, so Push is still true below and the release shows up one step later.
    ok.Override(true);
    world.Step();
    ok.Override(false);
    EXPECT_TRUE(ok.Push());
    world.Step();
    EXPECT_TRUE(ok.Release());
    EXPECT_FALSE(ok.Hold());

    // Without permission the override is ignored and the device decides.
    MyInput::SetAllowOverride(false);
    ok.Override(true);
    world.Step();
    EXPECT_FALSE(ok.Hold());
    // The button was up in the previous updates, since the override did not count, so the second
    // key bound to Ok gives a fresh push.
    Input::Keys().SetHeld(Key::KeypadEnter, true);
    world.Step();
    EXPECT_TRUE(ok.Push());
    // The request is withdrawn before permission returns, so that no override is left asking for a
    // press. The permission is set through a static call and is put back for whatever runs next.
    ok.Override(false);
    MyInput::SetAllowOverride(true);
}

TEST_F(LogicalInput, AxisSidesNeedMoreThanHalfDeflection) {
    struct Case {
        float x, y;
        bool left, right, down, up;
    };
    // The threshold is strict: a deflection of 0.5 presses nothing and 0.51 presses its side.
    // Positive x is right and positive y is up, and the two axes are judged separately, so the
    // last row holds Left and Up together.
    const Case cases[] = {
        {0.5f, 0.0f, false, false, false, false},  {0.51f, 0.0f, false, true, false, false},
        {-0.5f, 0.0f, false, false, false, false}, {-0.51f, 0.0f, true, false, false, false},
        {0.0f, 0.5f, false, false, false, false},  {0.0f, 0.51f, false, false, false, true},
        {0.0f, -0.51f, false, false, true, false}, {-1.0f, 1.0f, true, false, false, true},
    };
    const MyInputContext& adv = MyInput::Adv();
    for (const Case& c : cases) {
        // Both axes are written for each row, so nothing of the previous row remains.
        Input::Pad().SetStick(c.x, c.y);
        world.Step();
        SCOPED_TRACE("stick " + std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(adv.Left().Hold(), c.left);
        EXPECT_EQ(adv.Right().Hold(), c.right);
        EXPECT_EQ(adv.Down().Hold(), c.down);
        EXPECT_EQ(adv.Up().Hold(), c.up);
    }
    // The arrow keys feed the same axes.
    Input::Pad().SetStick(0, 0);
    // The last row held Left and Up, not Down, so with the stick centred the key produces a new
    // push and not a continued hold.
    Input::Keys().SetHeld(Key::Down, true);
    world.Step();
    EXPECT_TRUE(adv.Down().Push());
}

TEST_F(LogicalInput, EverySourceOfTheDefaultBindingsPressesOnlyItsButton) {
    struct Source {
        Button button;
        int pad;  // -1: a keyboard key
        Key key;
    };
    // One row per device source. The four directions list only their arrow keys, since the stick
    // is covered by the axis test.
    const Source sources[] = {
        {Button::Ok, 1, Key::None},         {Button::Ok, -1, Key::Return},
        {Button::Ok, -1, Key::KeypadEnter}, {Button::Cancel, 0, Key::None},
        {Button::Cancel, -1, Key::Escape},  {Button::Cancel, -1, Key::Backspace},
        {Button::Menu, 3, Key::None},       {Button::Menu, -1, Key::Home},
        {Button::Log, 2, Key::None},        {Button::Log, -1, Key::End},
        {Button::Prev, 4, Key::None},       {Button::Prev, -1, Key::PageUp},
        {Button::Next, 5, Key::None},       {Button::Next, -1, Key::PageDown},
        {Button::Load, 6, Key::None},       {Button::Load, -1, Key::F1},
        {Button::Save, 7, Key::None},       {Button::Save, -1, Key::F2},
        {Button::Left, -1, Key::Left},      {Button::Right, -1, Key::Right},
        {Button::Down, -1, Key::Down},      {Button::Up, -1, Key::Up},
    };
    // All three contexts are on, because a button in a disabled one would answer false and hide a
    // missing binding.
    MyInput::ChangeContext(MyInput::Context::Adv | MyInput::Context::Menu | MyInput::Context::Log);
    for (const Source& s : sources) {
        auto feed = [&](bool held) {
            if (s.pad >= 0) {
                Input::Pad().SetButton(s.pad, held);
            } else {
                Input::Keys().SetHeld(s.key, held);
            }
        };
        feed(true);
        world.Step();
        SCOPED_TRACE("source pad " + std::to_string(s.pad) + " key " +
                     std::to_string(static_cast<int>(s.key)));
        // Each source is compared with every button of every context, so a source that presses a
        // second button fails as surely as one that presses none.
        for (const MyInputContext* ctx : {&MyInput::Adv(), &MyInput::Menu(), &MyInput::Log()}) {
            for (int b = 0; b < MyInputContext::ButtonCount; ++b) {
                const auto button = static_cast<Button>(b);
                EXPECT_EQ(ctx->Get(button).Hold(), button == s.button) << "button " << b;
            }
        }
        // The source is let go and a step is run before the next row; otherwise its button would
        // still be held when the next source is checked.
        feed(false);
        world.Step();
    }
}

TEST_F(LogicalInput, ChangeContextTurnsOnExactlyTheNamedContexts) {
    using C = MyInput::Context;
    struct Case {
        C context;
        bool adv, menu, log;
    };
    const Case cases[] = {
        {C::AllDisabled, false, false, false}, {C::Adv, true, false, false},
        {C::Menu, false, true, false},         {C::Log, false, false, true},
        {C::Adv | C::Log, true, false, true},  {C::Adv | C::Menu | C::Log, true, true, true},
    };
    // The rows run without a reset between them, so going from Adv to Menu also checks that the
    // earlier context is switched off and not merely added to.
    for (const Case& c : cases) {
        MyInput::ChangeContext(c.context);
        SCOPED_TRACE(static_cast<int>(c.context));
        EXPECT_EQ(MyInput::Adv().Enabled(), c.adv);
        EXPECT_EQ(MyInput::Menu().Enabled(), c.menu);
        EXPECT_EQ(MyInput::Log().Enabled(), c.log);
    }
}

// Reads the story context's Ok in its own update, as a screen would.
class OkProbe : public platform::Component {
public:
    // One entry per update of the probe, in order, which lets the test tell in which frame the
    // push was seen.
    std::vector<bool> pushes;

protected:
    void Update() override { pushes.push_back(MyInput::Adv().Ok().Push()); }
};

TEST(LogicalInputLifecycle, ScreensSeeThisFramesButtonsWhateverTheirCreationOrder) {
    Input::Reset();
    platform::World world;
    Input::Attach(world);
    // The screen exists before the input object and would update first by creation order.
    auto* probe = platform::SceneObject::Create("Screen")->AddComponent<OkProbe>();
    // No context is on yet in this world, so the first entry is false.
    world.Step();
    MyInput::ChangeContext(MyInput::Context::Adv);
    Input::Keys().SetHeld(Key::Return, true);
    world.Step();
    world.Step();
    // The middle entry is the push in the very step in which the key went down, and the last is
    // false because the key is only held by then. If the screen read the buttons before they were
    // updated, the result would be false, false, true.
    EXPECT_EQ(probe->pushes, (std::vector<bool>{false, true, false}));
    Input::Reset();
}

TEST(LogicalInputLifecycle, OneInstancePerWorldKeptAcrossSceneLoads) {
    {
        // The inner block ends this world before the second one is made.
        platform::World world;
        world.Scenes().Register("Title", [](platform::Scene&) {});
        MyInput& first = MyInput::Instance();
        EXPECT_EQ(&MyInput::Instance(), &first);
        EXPECT_TRUE(MyInput::AllowOverride()) << "made with overriding allowed";
        // Taken before the scene load, so that the check below shows this same object living on in
        // the persistent scene.
        platform::SceneObject* o = first.Owner();
        EXPECT_EQ(o->Name(), "MyInput");
        EXPECT_FALSE(MyInput::Adv().Enabled() || MyInput::Menu().Enabled() ||
                     MyInput::Log().Enabled())
            << "all contexts start off";
        world.Scenes().LoadSingle("Title");
        world.Step();
        EXPECT_EQ(&MyInput::Instance(), &first);
        EXPECT_EQ(o->GetScene(), world.Scenes().Persistent());
    }
    // The next world makes its own instance instead of reaching into the one that is gone.
    platform::World world;
    // Asking for the instance again must build one in the new world, with its contexts off as in
    // the first.
    MyInput& second = MyInput::Instance();
    EXPECT_EQ(&second.Owner()->GetWorld(), &world);
    EXPECT_FALSE(MyInput::Adv().Enabled());
}

// The key assignment builds a fresh context and moves buttons from it into the story context.
TEST_F(LogicalInput, MovedButtonIsGatedByItsNewContextAndStartsReleased) {
    // F2 is bound to Save and stays held through the whole test, including while the button is
    // moved.
    Input::Keys().SetHeld(Key::F2, true);
    world.Step();
    ASSERT_TRUE(MyInput::Adv().Save().Hold());

    std::shared_ptr<MyInputButton> moved;
    {
        MyInputStandalone fresh;
        moved = fresh.Share(Button::Save);
        // The new parent is set while the temporary context still exists. A button whose context
        // has gone has no parent and answers false from then on; the shared pointer alone keeps
        // the button alive but not usable.
        moved->ReParent(&MyInput::Adv());
    }
    MyInput::Adv().SetNext(moved);
    // The moved button keeps its F2 binding but has never been updated, so its first update in the
    // Next slot counts as a push although the key was already down.
    world.Step();
    EXPECT_TRUE(MyInput::Adv().Next().Push()) << "the rebuilt button starts released";
    MyInput::ChangeContext(MyInput::Context::Menu);
    // No step lies between the switch and this check: the new parent gates the answer at once.
    EXPECT_FALSE(MyInput::Adv().Next().Hold());
    EXPECT_FALSE(MyInput::Menu().Next().Hold()) << "the menu keeps its own Next";

    // An empty slot is refused when it is set, and an index one past the twelve buttons throws
    // too.
    EXPECT_THROW(MyInput::Adv().SetOk(nullptr), std::invalid_argument);
    EXPECT_THROW(MyInput::Adv().Get(static_cast<Button>(12)), std::out_of_range);
}

TEST(LogicalInputContext, ButtonOutlivingItsContextAnswersFalse) {
    // No world is involved here: the context is updated by hand, and the override stands in for a
    // key.
    Input::Reset();
    MyInput::SetAllowOverride(true);
    std::shared_ptr<MyInputButton> kept;
    {
        MyInputStandalone context;
        context.SetEnabled(true);
        kept = context.Share(Button::Ok);
        kept->Override(true);
        context.Update();
        EXPECT_TRUE(kept->Push());
    }
    EXPECT_EQ(kept->Parent(), nullptr);
    // Updating an orphaned button must be harmless. Even with the override still asking for a
    // press it answers false, and Free is false too, just as for a context that is switched off.
    kept->Update();
    EXPECT_FALSE(kept->Hold());
    EXPECT_FALSE(kept->Free());
}

}  // namespace
