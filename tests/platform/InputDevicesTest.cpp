#include <gtest/gtest.h>

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/FlickRecognizer.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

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

TEST_F(InputDevices, FlicksAreFastLongSingleFingerMoves) {
    auto* flick = SceneObject::Create("flick")->AddComponent<FlickRecognizer>();
    std::vector<Vector2> seen;
    flick->AddListener([&](Vector2 v) { seen.push_back(v); });
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("2 swipe 100 100 300 120 5\n"     // fast and long: a flick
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
