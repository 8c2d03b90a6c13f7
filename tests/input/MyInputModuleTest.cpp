// The interface input module: navigation, submit and cancel from the menu context, pointers as
// the standard module handles them, and a press that never clears the selection.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/MyInput.h"
#include "input/MyInputModule.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/AxisEventData.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "support/MenuInput.h"

namespace {

using platform::Key;

// Records the events its object receives, with the frame they came in.
class Probe final : public platform::Component,
                    public platform::IMoveHandler,
                    public platform::ISubmitHandler,
                    public platform::ICancelHandler,
                    public platform::IPointerClickHandler,
                    public platform::ISelectHandler {
public:
    struct Event {
        std::string what;
        int64_t frame;
        // Only moves fill in the direction and only clicks the count; other events keep these
        // defaults.
        platform::MoveDirection dir = platform::MoveDirection::None;
        int clickCount = 0;
    };
    std::vector<Event> events;

    void OnMove(platform::AxisEventData& e) override {
        events.push_back({"move", platform::Time::FrameCount(), e.moveDir});
    }
    void OnSubmit(platform::BaseEventData&) override {
        events.push_back({"submit", platform::Time::FrameCount()});
    }
    void OnCancel(platform::BaseEventData&) override {
        events.push_back({"cancel", platform::Time::FrameCount()});
    }
    void OnPointerClick(platform::PointerEventData& e) override {
        // The empty braces merely fill the place of the direction so that the click count can
        // follow.
        events.push_back({"click", platform::Time::FrameCount(), {}, e.clickCount});
    }
    void OnSelect(platform::BaseEventData&) override {
        events.push_back({"select", platform::Time::FrameCount()});
    }
    // Keeps the order of arrival and repeats a frame if two such events came in it, so its size is
    // the number of events.
    std::vector<int64_t> Frames(const std::string& what) const {
        std::vector<int64_t> out;
        for (const Event& e : events) {
            if (e.what == what) out.push_back(e.frame);
        }
        return out;
    }
};

class MyInputModuleTest : public ::testing::Test {
protected:
    // The world is attached before any object is made, and the target is stepped once before it is
    // selected.
    void SetUp() override {
        testsupport::MenuInput::Attach(world);
        events = testsupport::MenuInput::MakeEventSystem(&module);

        platform::SceneObject* canvas = testsupport::MenuInput::MakeCanvas();
        target = platform::SceneObject::Create("Target", canvas);
        platform::RectTransform::Ensure(target)->SetSizeDelta({200, 100});
        target->AddComponent<platform::Image>();
        probe = target->AddComponent<Probe>();
        world.Step();
        events->SetSelectedGameObject(target);
        // Drops what the setup itself caused, such as the select event, because some tests count
        // all events or expect none.
        probe->events.clear();
    }
    // The raw input is static and would carry held keys or touches into the next test.
    void TearDown() override { platform::Input::Reset(); }

    // Holds the keys for the frames, then lets go (one frame more).
    void Hold(std::initializer_list<Key> keys, int frames) {
        testsupport::MenuInput::Hold(world, keys, frames);
    }
    // One finger down and up at a screen point (the centre of the canvas holds the target).
    void Tap(platform::Vector2 at) {
        // Down and up each get their own frame, so one tap takes two frames. The timing in the
        // double-tap test counts on this.
        platform::Input::Touches().Down(0, at);
        world.Step();
        platform::Input::Touches().Up(0, at);
        world.Step();
    }

    platform::World world;
    platform::EventSystem* events = nullptr;
    MyInputModule* module = nullptr;
    platform::SceneObject* target = nullptr;
    Probe* probe = nullptr;
};

TEST_F(MyInputModuleTest, HeldDirectionMovesOnItsRepeatFramesAtLeastARepeatIntervalApart) {
    // The frame in which the key is first seen as held. Subtracting it and adding 1 numbers the
    // held frames from 1.
    const int64_t first = platform::Time::FrameCount() + 1;
    Hold({Key::Down}, 60);
    std::vector<int64_t> held;
    for (int64_t f : probe->Frames("move"))
        held.push_back(f - first + 1);
    // The first repeat comes on frame 20, the later ones every 10 frames. Comparing the whole list
    // also shows that the extra frame after letting go brings no move.
    EXPECT_EQ(held, (std::vector<int64_t>{1, 20, 30, 40, 50, 60}));
    for (const auto& e : probe->events)
        EXPECT_EQ(e.dir, platform::MoveDirection::Down);
}

// Right and Up are equally strong here; the module has to send a single move, not one for each
// axis.
TEST_F(MyInputModuleTest, DiagonalTieGoesVertical) {
    Hold({Key::Right, Key::Up}, 1);
    // ASSERT, because the next line reads the first event and must not run on an empty list.
    ASSERT_EQ(probe->Frames("move").size(), 1u);
    EXPECT_EQ(probe->events[0].dir, platform::MoveDirection::Up);
}

TEST_F(MyInputModuleTest, SubmitComesBeforeCancelInOneFrame) {
    Hold({Key::Return, Key::Escape}, 1);
    // Both events must arrive, since a submit does not use up the cancel pressed in the same
    // frame.
    ASSERT_EQ(probe->events.size(), 2u);
    EXPECT_EQ(probe->events[0].what, "submit");
    EXPECT_EQ(probe->events[1].what, "cancel");
    EXPECT_EQ(probe->events[0].frame, probe->events[1].frame);
}

TEST_F(MyInputModuleTest, NothingReachesTheSelectionWhileTheMenuContextIsOff) {
    MyInput::ChangeContext(MyInput::Context::AllDisabled);
    // Long enough to cover the first press and the repeats on frames 20, 30 and 40, so a late move
    // would be noticed too.
    Hold({Key::Down}, 40);
    Hold({Key::Return}, 1);
    // The story context's buttons are not the menu's.
    MyInput::ChangeContext(MyInput::Context::Adv);
    Hold({Key::Escape, Key::Up}, 1);
    EXPECT_TRUE(probe->events.empty());
}

// The point lies outside the target. A press there must neither click it nor take the selection
// away from it, so that keys still have something to act on.
TEST_F(MyInputModuleTest, TappingEmptySpaceKeepsTheSelection) {
    Tap({10, 10});
    EXPECT_EQ(events->CurrentSelectedGameObject(), target);
    EXPECT_TRUE(probe->Frames("click").empty());
}

// The count depends on the time between presses. The first two are 2 + 10 = 12 frames apart, which
// is within the limit. The third follows 2 + 30 = 32 frames after the second, about 0.53 s, so it
// starts again at 1.
TEST_F(MyInputModuleTest, SecondTapWithinThreeTenthsOfASecondCountsTwoClicks) {
    const platform::Vector2 centre{640, 360};
    Tap(centre);
    world.StepFrames(10);  // 12 frames between the presses: 0.2 s
    Tap(centre);
    world.StepFrames(30);  // half a second later a new count begins
    Tap(centre);
    std::vector<int> counts;
    for (const auto& e : probe->events) {
        if (e.what == "click") counts.push_back(e.clickCount);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}

}  // namespace
