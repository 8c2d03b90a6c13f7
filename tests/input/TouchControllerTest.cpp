// Touch gestures, played from input scripts: which logical buttons they push, in which context
// and on which frame.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "input/IChoiceShown.h"
#include "input/MyInput.h"
#include "input/TouchController.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/FlickRecognizer.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace {

using platform::Input;
using Button = MyInputContext::Button;

// Stands in for a choice display, so a test can decide whether a choice is on screen by setting a
// flag.
class FakeChoices final : public platform::Component, public IChoiceShown {
public:
    bool IsShown() const override { return shown; }
    bool shown = false;
};

class TouchGestures : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::Attach(world);
        MyInput::Instance();
        // Both contexts are on, so a push that reaches the menu input by mistake would be seen
        // too.
        MyInput::ChangeContext(MyInput::Context::Adv | MyInput::Context::Menu);
        // A static flag that would otherwise carry over from another test and swallow the first
        // tap.
        TouchController::notap = false;
        platform::SceneObject* o = platform::SceneObject::Create("Touch");
        // Kept inactive while it is put together, so that the controller already has its
        // recognizer when it first becomes active.
        o->SetActive(false);
        auto* flick = o->AddComponent<platform::FlickRecognizer>();
        touch = o->AddComponent<TouchController>();
        touch->flick = flick;
        choices = o->AddComponent<FakeChoices>();
        o->SetActive(true);
        TouchController::SetChoices(choices);
    }
    void TearDown() override {
        // The choices pointer is static while the component belongs to this test's world, so it is
        // cleared before that world goes away.
        TouchController::SetChoices(nullptr);
        TouchController::notap = false;
        Input::Reset();
    }

    // Plays the script, its frames counted from now, and returns "<frame> <story|menu> <button>"
    // for every push, frames counted the same way.
    std::vector<std::string> Play(const std::string& script, int frames = 30) {
        // Frames run on through the world's life, so a test that plays several scripts needs each
        // one measured from its own start.
        const int64_t start = platform::Time::FrameCount();
        std::string shifted;
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            // The leading number is the frame and the rest of the line is kept as it is. With a
            // start of 100, "3 tap 640 360" becomes "103 tap 640 360". Each line must therefore
            // have a number followed by a space.
            const size_t space = line.find(' ');
            shifted += std::to_string(start + std::stoll(line.substr(0, space))) +
                       line.substr(space) + "\n";
        }
        platform::InputScript input;
        std::string error;
        EXPECT_TRUE(input.Parse(shifted, error)) << error;
        // The script object is local, so it feeds the world only until this call returns.
        input.Attach(world);
        std::vector<std::string> pushes;
        // The two arrays are read by the same index and must keep the same order. Pushes of
        // buttons not listed here are not reported.
        static constexpr Button kAll[] = {Button::Ok,  Button::Cancel, Button::Menu,
                                          Button::Log, Button::Prev,   Button::Next};
        static constexpr const char* kNames[] = {"Ok", "Cancel", "Menu", "Log", "Prev", "Next"};
        for (int i = 0; i < frames; ++i) {
            world.Step();
            for (size_t b = 0; b < std::size(kAll); ++b) {
                const std::string at = std::to_string(platform::Time::FrameCount() - start) + " ";
                // Within a frame the order is by button, and story comes before menu for each. The
                // expected lists rely on this.
                if (MyInput::Adv().Get(kAll[b]).Push()) pushes.push_back(at + "story " + kNames[b]);
                if (MyInput::Menu().Get(kAll[b]).Push()) pushes.push_back(at + "menu " + kNames[b]);
            }
        }
        return pushes;
    }

    platform::World world;
    TouchController* touch = nullptr;
    FakeChoices* choices = nullptr;
};

TEST_F(TouchGestures, ATapPushesStoryOkOnceAFrameAfterTheLift) {
    // The finger goes down on frame 3 and is lifted (reported Ended) on frame 4.
    EXPECT_EQ(Play("3 tap 640 360\n"), (std::vector<std::string>{"6 story Ok"}));
    EXPECT_TRUE(MyInput::AllowOverride());
    // Playing a touch is enough to have this flag set; the test never sets it.
    EXPECT_TRUE(touch->smartPhone);
}

TEST_F(TouchGestures, ATapAfterSomethingClosedIsSwallowedOnce) {
    TouchController::notap = true;
    // The first tap is used up by the flag and leaves no push. The second goes down on frame 10
    // and pushes on 13, the same three frames later as an ordinary tap (3 to 6).
    EXPECT_EQ(Play("3 tap 640 360\n10 tap 640 360\n"), (std::vector<std::string>{"13 story Ok"}));
    EXPECT_FALSE(TouchController::notap);
}

TEST_F(TouchGestures, FlicksPressTheirDirectionAndNeverOk) {
    struct Case {
        const char* swipe;
        std::vector<std::string> pushes;
    };
    // Window points, y down. Flicks are reported in the lift's frame (here frame 9).
    const std::vector<Case> cases = {
        {"2 swipe 700 360 300 360 6\n", {"10 story Prev"}},
        {"2 swipe 300 360 700 360 6\n", {"10 story Next"}},
        {"2 swipe 640 200 640 600 6\n", {"10 story Cancel"}},
        {"2 swipe 640 600 640 200 6\n", {"10 story Log"}},
        // |x| = |y| counts as horizontal.
        {"2 swipe 300 600 500 400 6\n", {"10 story Next"}},
    };
    // All rows share one world and controller, so a gesture that left something behind would
    // disturb the next row. The comparison covers the whole list of pushes, so an additional Ok
    // would fail it. In the last row the finger moves 200 right and 200 up, and the tie gives
    // Next, not Log.
    for (const Case& c : cases) {
        EXPECT_EQ(Play(c.swipe), c.pushes) << c.swipe;
    }
}

TEST_F(TouchGestures, DuringAChoiceTheMenuGesturesAlsoPressTheMenuInput) {
    // The script below needs 70 frames because its last push falls on frame 58, beyond the default
    // of 30. The delays match the other tests: two fingers push 2 frames after their line's number
    // (20 to 22) and a flick of 6 frames pushes 8 after it (30 to 38).
    choices->shown = true;
    // A flick down stays with the story; two fingers, up, left and right reach the choice too.
    EXPECT_EQ(
        Play("2 swipe 640 200 640 600 6\n"
             "20 tap2 600 360\n"
             "30 swipe 640 600 640 200 6\n"
             "50 swipe 700 360 300 360 6\n",
             70),
        (std::vector<std::string>{"10 story Cancel", "22 story Menu", "22 menu Menu",
                                  "38 story Log", "38 menu Log", "58 story Prev", "58 menu Prev"}));
}

TEST_F(TouchGestures, TwoFingersWithoutAChoicePressOnlyTheStoryMenu) {
    // The menu context is switched on here as well, so the missing menu push is due to no choice
    // being shown.
    EXPECT_EQ(Play("2 tap2 600 360\n"), (std::vector<std::string>{"4 story Menu"}));
}

}  // namespace
