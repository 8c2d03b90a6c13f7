// The menu callback protocol: what a control reports to its owner for keys, a pad and taps, and
// the menu sounds the owner's answers play.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/IUISelectHandlerCallback.h"
#include "input/MyInput.h"
#include "input/UiSelectHandler.h"
#include "menus/host/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/MenuInput.h"

namespace {

using platform::Key;

// Records each callback with its argument in order, and answers with a sound the test can change
// beforehand.
class Owner final : public IUISelectHandlerCallback {
public:
    std::vector<std::string> calls;
    // The returned value decides which menu sound is requested; None requests none.
    MenuSe choice = MenuSe::Cursor, decide = MenuSe::Decide, cancel = MenuSe::Cancel;
    MenuSe OnChoice(int32_t arg) override {
        calls.push_back("choice " + std::to_string(arg));
        return choice;
    }
    MenuSe OnDecide(int32_t arg) override {
        calls.push_back("decide " + std::to_string(arg));
        return decide;
    }
    MenuSe OnCancel(int32_t arg) override {
        calls.push_back("cancel " + std::to_string(arg));
        return cancel;
    }
};

class UiSelectHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::MenuInput::Attach(world);
        // The sounds are checked as requests recorded by this manager, so it has to exist before
        // any control reports something.
        menus = platform::SceneObject::Create("MenuManager")->AddComponent<MenuManager>();
        events = testsupport::MenuInput::MakeEventSystem();
        platform::SceneObject* canvas = testsupport::MenuInput::MakeCanvas();
        for (int i = 0; i < 2; ++i) {
            platform::SceneObject* o =
                platform::SceneObject::Create("Item" + std::to_string(i), canvas);
            platform::RectTransform::Ensure(o)->SetSizeDelta({200, 80});
            o->SetLocalPosition({0, i == 0 ? 100.0f : -100.0f, 0});
            o->AddComponent<platform::Image>();
            buttons.push_back(o->AddComponent<platform::Button>());
            handlers.push_back(o->AddComponent<UiSelectHandler>());
            // Arguments 10 and 11 differ from the indices 0 and 1, so a handler that reported its
            // index would be noticed.
            handlers.back()->SetListener(&owner, 10 + i);
        }
        world.Step();
        // Drops what the setup itself requested, so that Sounds starts empty.
        menus->ClearRequests();
    }
    void TearDown() override { platform::Input::Reset(); }

    void Tap(int item) {
        // The points hit the middle of the items: they sit 100 above and 100 below the centre at
        // height 360, giving 460 and 260.
        const platform::Vector2 at{640, item == 0 ? 460.0f : 260.0f};
        platform::Input::Touches().Down(0, at);
        // The press and the lift need a step each, because selection happens on the press and the
        // click only on the lift.
        world.Step();
        platform::Input::Touches().Up(0, at);
        world.Step();
    }
    void Press(Key key) { testsupport::MenuInput::Hold(world, {key}, 1); }
    std::vector<int32_t> Sounds() const {
        std::vector<int32_t> out;
        // The manager records other operations too, so only the sound requests are picked out, in
        // the order they were made.
        for (const auto& r : menus->Requests()) {
            if (r.operation == "PlayMenuSe") out.push_back(r.value);
        }
        return out;
    }

    platform::World world;
    Owner owner;
    // These pointers refer to objects living in the world and are not owned by the fixture.
    MenuManager* menus = nullptr;
    platform::EventSystem* events = nullptr;
    std::vector<platform::Button*> buttons;
    std::vector<UiSelectHandler*> handlers;
};

TEST_F(UiSelectHandlerTest, TwoTapsSelectThenDecide) {
    Tap(1);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"choice 11"}));
    // The click of the selecting tap has been spent; the next tap decides.
    EXPECT_FALSE(handlers[1]->PointerSelect());
    // The item is still selected, so this tap causes no second choice call and its click goes
    // through as a decision.
    Tap(1);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"choice 11", "decide 11"}));
    // One sound per callback: 2 is the Cursor answer to the choice and 4 the Decide answer.
    EXPECT_EQ(Sounds(), (std::vector<int32_t>{2, 4}));
}

TEST_F(UiSelectHandlerTest, PointerSelectionIsMarkedUntilItsClick) {
    // A press that selects marks the selection as the pointer's; its click only clears the mark.
    platform::Input::Touches().Down(0, {640, 460});
    world.Step();
    EXPECT_TRUE(handlers[0]->PointerSelect());
    platform::Input::Touches().Up(0, {640, 460});
    world.Step();
    // The lift clears the mark without deciding, which is why the calls below hold just the
    // choice.
    EXPECT_FALSE(handlers[0]->PointerSelect());
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"choice 10"}));
}

TEST_F(UiSelectHandlerTest, SingleClickModeSelectsAndDecidesWithOneTap) {
    // The click that ends the selecting tap is normally used up; in this mode it decides as well.
    handlers[0]->SetSingleClickMode(true);
    Tap(0);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"choice 10", "decide 10"}));
}

TEST_F(UiSelectHandlerTest, KeysSelectThenSubmitDecidesAtOnceAndTapOnKeySelectionDecides) {
    // Selected from code, so the selection does not carry the pointer mark and there is no click
    // to be used up.
    events->SetSelectedGameObject(buttons[0]->Owner());
    Press(Key::Return);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"choice 10", "decide 10"}));
    owner.calls.clear();
    // The item is already selected by key, so the first tap on it decides straight away, unlike a
    // tap that has to select first.
    Tap(0);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"decide 10"}));
}

TEST_F(UiSelectHandlerTest, CancelGoesToTheOwnerAndNoneIsSilent) {
    owner.choice = MenuSe::None;
    events->SetSelectedGameObject(buttons[1]->Owner());
    Press(Key::Escape);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"choice 11", "cancel 11"}));
    // Two callbacks but one sound: the choice answered None, and 5 is the Cancel answer.
    EXPECT_EQ(Sounds(), (std::vector<int32_t>{5}));
}

TEST_F(UiSelectHandlerTest, PlainCallbackTakesSelectionsAndClicksButNotSubmit) {
    int plain = 0;
    handlers[0]->AddListener([&](platform::BaseEventData&) { ++plain; });
    Tap(0);  // a selection and a click
    // The tap selects and clicks, and both go to the plain callback; the owner hears of neither.
    EXPECT_EQ(plain, 2);
    // A key submit still reaches the owner while the plain callback is set.
    Press(Key::Return);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"decide 10"}));
    // Removes the owner as well as the plain callback: the next submit adds no call, so the count
    // stays at the one made before.
    handlers[0]->RemoveListener();
    Press(Key::Return);
    EXPECT_EQ(owner.calls.size(), 1u);
}

}  // namespace
