#include <gtest/gtest.h>

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/FlickRecognizer.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/PointerSpace.h"

using namespace platform;

namespace {

class InputDevices : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::Attach(world);
    }
    void TearDown() override { Input::Reset(); }
    World world;
};

TEST_F(InputDevices, KeysArePressedHeldAndReleasedFrameByFrame) {
    Input::Keys().SetHeld(Key::Return, true);
    EXPECT_FALSE(Input::GetKey(Key::Return)) << "fed state waits for the next frame";
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Return));
    world.Step();
    EXPECT_TRUE(Input::GetKey(Key::Return));
    EXPECT_FALSE(Input::GetKeyDown(Key::Return));
    Input::Keys().SetHeld(Key::Return, false);
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::Return));
}

// Down and up events that come between two frames: every kind of button shows at most one
// change a frame, so a quick tap is held for one frame instead of being lost.
TEST_F(InputDevices, APressAndReleaseWithinOneFrameIsAPressOfOneFrame) {
    struct Case {
        const char* name;
        void (*set)(bool);
        bool (*held)();
        bool (*pressed)();
    };
    const Case cases[] = {
        {"key", [](bool d) { Input::Keys().SetHeld(Key::Return, d); },
         [] { return Input::GetKey(Key::Return); }, [] { return Input::GetKeyDown(Key::Return); }},
        {"mouse", [](bool d) { Input::Pointer().SetButton(0, d); },
         [] { return Input::GetMouseButton(0); }, [] { return Input::GetMouseButtonDown(0); }},
        {"pad", [](bool d) { Input::Pad().SetButton(1, d); },
         [] { return Input::GetJoystickButton(1); }, [] { return Input::Pad().Pressed(1); }},
        {"d-pad", [](bool d) { Input::Pad().SetPad(Gamepad::Pad::Up, d); },
         [] { return Input::GetAxisRaw("Vertical") > 0; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The events, then the frames that follow: X held, . up.
        auto run = [&](std::initializer_list<bool> events, int frames) {
            for (bool e : events)
                c.set(e);
            std::string seen;
            bool before = c.held();
            for (int i = 0; i < frames; ++i) {
                world.Step();
                const bool now = c.held();
                if (c.pressed) {
                    EXPECT_EQ(c.pressed(), now && !before) << "frame " << i;
                }
                seen += now ? 'X' : '.';
                before = now;
            }
            return seen;
        };
        world.Step();
        c.set(true);
        c.set(false);
        EXPECT_FALSE(c.held()) << "fed state waits for the next frame";
        EXPECT_EQ(run({}, 3), "X..") << "a tap between two frames";
        EXPECT_EQ(run({true}, 2), "XX");
        EXPECT_EQ(run({true}, 1), "X") << "a repeated down changes nothing";
        EXPECT_EQ(run({false, true}, 3), ".XX") << "let go and pressed again";
        EXPECT_EQ(run({false, true, false}, 4), ".X..") << "let go and tapped again";
        EXPECT_EQ(run({true, false, true, false, true, false, true, false}, 4), "X...")
            << "a burst of taps does not queue up";
    }
    Input::Keys().SetHeld(Key::A, true);
    Input::Keys().ReleaseAll();  // focus lost before the frame: nothing is held
    world.Step();
    EXPECT_FALSE(Input::GetKey(Key::A));
}

TEST_F(InputDevices, AxesTakeTheStrongestSource) {
    Input::Keys().SetHeld(Key::Left, true);
    Input::Pad().SetStick(0.3f, 0.7f);
    world.Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.7f);
    Input::Keys().SetHeld(Key::Left, false);
    Input::Pad().SetPad(Gamepad::Pad::Down, true);
    world.Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.3f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);
}

TEST_F(InputDevices, TouchesGoThroughTheirPhases) {
    Input::Touches().Down(3, {10, 10});
    world.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::Touches().Move(3, {30, 10});
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 20);
    Input::Touches().Up(3, {30, 10});
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    world.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    // Down and up between two frames still shows as a touch that begins and then ends.
    Input::Touches().Down(4, {5, 5});
    Input::Touches().Up(4, {5, 5});
    world.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputDevices, ScriptsFeedDevicesOnTheirFrames) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("# advance twice\n2 key Return\n4 key Return 3\n5 pad 1\n", error))
        << error;
    script.Attach(world);
    std::vector<int> heldOn, padOn;
    for (int f = 1; f <= 8; ++f) {
        world.Step();
        if (Input::GetKey(Key::Return)) heldOn.push_back(f);
        if (Input::GetJoystickButton(1)) padOn.push_back(f);
    }
    EXPECT_EQ(heldOn, (std::vector<int>{2, 4, 5, 6}));
    EXPECT_EQ(padOn, (std::vector<int>{5}));

    for (const char* bad : {"x key Return", "3 key Nope", "3 pad 9", "3 jump", "0 key Return"}) {
        EXPECT_FALSE(script.Parse(bad, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

// Points in window terms (from the top left, y down) land in the devices' screen pixels (from
// the bottom left, y up), whatever the size of the screen.
TEST_F(InputDevices, PointsOfScriptsAndWindowsComeFromTheTopLeftAtEverySize) {
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{1280, 720}, Size{800, 1000}}) {
        SCOPED_TRACE(size.w);
        Screen::SetSize(size.w, size.h);
        Input::Reset();
        InputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse("1 move 100 30\n2 tap 200 40\n", error)) << error;
        World local;
        Input::Attach(local);
        script.Attach(local);
        local.Step();
        EXPECT_FLOAT_EQ(Input::MousePosition().x, 100);
        EXPECT_FLOAT_EQ(Input::MousePosition().y, size.h - 30.0f);
        local.Step();
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 200);
        EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, size.h - 40.0f);

        // A window shown at half its drawable size (a high-density screen) scales its points.
        const Vector2 p = PointerSpace::FromWindow({10, 20}, size.w / 2, size.h / 2);
        EXPECT_FLOAT_EQ(p.x, 20);
        EXPECT_FLOAT_EQ(p.y, size.h - 40.0f);
        const Vector2 f = PointerSpace::FromNormalized({0.25f, 0.75f});
        EXPECT_FLOAT_EQ(f.x, size.w * 0.25f);
        EXPECT_FLOAT_EQ(f.y, size.h * 0.25f);
    }
    Screen::SetSize(1280, 720);
}

// A headless run has no mouse of its own: a click of the input file brings one, so that the
// pointer's hit-testing sees its press.
TEST_F(InputDevices, AScriptedClickIsSeenWhereNoMouseWasPresent) {
    Input::Pointer().SetPresent(false);
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("2 click 100 30\n", error)) << error;
    script.Attach(world);
    world.Step();
    EXPECT_FALSE(Input::MousePresent());
    world.Step();
    EXPECT_TRUE(Input::MousePresent());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 100);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputDevices, ScriptFramesAndLengthsAreRangeChecked) {
    InputScript script;
    std::string error;
    // The largest frame and the longest hold are taken; their sum does not overflow.
    ASSERT_TRUE(script.Parse("1000000000 key Return 1000000000\n5 swipe 0 0 9 9 36000\n", error))
        << error;
    EXPECT_EQ(script.LastFrame(), 2'000'000'000);
    EXPECT_EQ(script.Events().size(), 36'004u);

    for (const char* bad : {
             "9223372036854775807 key Return",    // would overflow with its release
             "99999999999999999999 key Return",   // not a 64-bit number
             "1000000001 key Return",             // past the last frame
             "3 key Return 9223372036854775807",  // a hold that overflows
             "3 key Return 1000000001",
             "3 key Return many",
             "3 pad 1 2000000000",
             "3 stick 0.5 0.5 99999999999999999999",
             "1 swipe 0 0 10 10 2000000000",  // one event per frame: 16 GB
             "2 swipe 0 0 1 1 36001",
         }) {
        EXPECT_FALSE(script.Parse(std::string("1 key Return\n") + bad + "\n", error)) << bad;
        EXPECT_NE(error.find("line 2:"), std::string::npos) << bad << ": " << error;
    }
}

TEST_F(InputDevices, FlicksAreFastLongSingleFingerMoves) {
    auto* flick = SceneObject::Create("flick")->AddComponent<FlickRecognizer>();
    std::vector<Vector2> seen;
    flick->AddListener([&](Vector2 v) { seen.push_back(v); });
    InputScript script;
    std::string error;
    // Script points are y down: this flick goes right and a little up.
    ASSERT_TRUE(script.Parse("2 swipe 100 100 300 80 5\n"      // fast and long: a flick
                             "20 swipe 100 100 120 100 5\n"    // too short
                             "40 swipe 100 100 400 100 60\n",  // too slow
                             error));
    script.Attach(world);
    world.StepFrames(120);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0].x, 200);
    EXPECT_FLOAT_EQ(seen[0].y, 20);
}

}  // namespace
