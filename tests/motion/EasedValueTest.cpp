/*
 * Checks eased values that advance by one step per Update, from the single-channel and two-channel
 * classes up to a component that moves an object. The tests set the range, curve, delay and
 * duration, call Start, and then compare the value after each step with numbers worked out by
 * hand. A duration counts both end frames, so the curve is divided over one step less than the
 * duration.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "motion/EasingAnim1.h"
#include "motion/EasingAnim2.h"
#include "motion/EasingTest.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {

// Start comes after the setters because it writes From into the value. The running state travels
// with the returned copy.
EasingAnim1 Started(float from, float to, EasingCurve curve, float delay, float duration) {
    EasingAnim1 a(0.0f);
    a.SetFrom(from);
    a.SetTo(to);
    a.SetCurve(curve);
    a.SetDelay(delay);
    a.SetDuration(duration);
    a.Start();
    return a;
}

// Takes a reference so that the caller's object advances. The first entry is the value after one
// step, not the one Start wrote.
std::vector<float> Values(EasingAnim1& a, int steps) {
    std::vector<float> out;
    for (int i = 0; i < steps; ++i) {
        a.Update();
        out.push_back(a.Value());
    }
    return out;
}

TEST(EasedValue, DurationCountsBothEndsAndTheEndRepeats) {
    EasingAnim1 a = Started(10, 20, EasingCurve::Linear, 0, 3);
    EXPECT_FLOAT_EQ(a.Value(), 10.0f) << "start writes From";
    EXPECT_TRUE(a.IsStarted());
    // Duration 3 spans two intervals: the steps evaluate 0/2, 1/2 and 2/2, giving 10, 15 and 20,
    // and the fourth step repeats the end.
    EXPECT_EQ(Values(a, 4), (std::vector<float>{10, 15, 20, 20}));
    EXPECT_TRUE(a.IsFinished());
    EXPECT_FALSE(a.IsPlaying());

    // With duration 1 or 0 there is no interval to divide by, so the first step has to land on To.
    for (float d : {1.0f, 0.0f}) {
        EasingAnim1 b = Started(10, 20, EasingCurve::OutQuad, 0, d);
        EXPECT_EQ(Values(b, 1), std::vector<float>{20}) << "duration " << d;
    }
}

TEST(EasedValue, DelayHoldsTheStartAndShiftsTheCurve) {
    EasingAnim1 a = Started(0, 8, EasingCurve::Linear, 2.5f, 3);  // _duration 2
    const std::vector<float> v = Values(a, 6);
    // Elapsed 0, 1 and 2 all lie within the delay of 2.5, so the value stays at From.
    EXPECT_EQ(std::vector<float>(v.begin(), v.begin() + 3), (std::vector<float>{0, 0, 0}));
    EXPECT_FLOAT_EQ(v[3], 8 * 0.25f) << "elapsed 3 evaluates the curve at 0.5 / 2";
    EXPECT_FLOAT_EQ(v[4], 8 * 0.75f);
    EXPECT_FLOAT_EQ(v[5], 8) << "elapsed 5 is past delay + 2";
}

TEST(EasedValue, ExponentialCurveDoesNotStartExactlyAtFrom) {
    EasingAnim1 a = Started(100, 1124, EasingCurve::InExpo, 0, 10);
    a.Update();
    EXPECT_FLOAT_EQ(a.Value(), 101.0f);  // 100 + 2^-10 * 1024
}

TEST(EasedValue, SkipFinishesAndCancelKeepsTheValue) {
    EasingAnim1 a = Started(1, 5, EasingCurve::InOutBack, 3, 30);
    // Skipping while still in the delay jumps straight to To without any step.
    a.Skip();
    EXPECT_TRUE(a.IsFinished());
    EXPECT_FLOAT_EQ(a.Value(), 5.0f);
    a.Cancel();
    EXPECT_FALSE(a.IsStarted());
    EXPECT_FLOAT_EQ(a.Value(), 5.0f);
    a.Update();
    EXPECT_FLOAT_EQ(a.Value(), 5.0f) << "not started: steps do nothing";
}

TEST(EasedValue, ResetRestoresDefaultsAndDurationRoundTrips) {
    EasingAnim1 a = Started(1, 5, EasingCurve::OutBounce, 3, 30);
    a.Update();
    a.SetDuration(1);
    // The getter gives back the duration as it was set, not the interval count used for the curve.
    EXPECT_FLOAT_EQ(a.Duration(), 1.0f);
    a.Reset();
    EXPECT_FLOAT_EQ(a.Value(), 0.0f);
    EXPECT_FLOAT_EQ(a.From(), 0.0f);
    EXPECT_EQ(a.Curve(), EasingCurve::Linear);
    EXPECT_FLOAT_EQ(a.Delay(), 0.0f);
    EXPECT_FLOAT_EQ(a.Duration(), 0.0f);
    EXPECT_FALSE(a.IsStarted());
}

TEST(EasedValue, BadCurveFailsTheStepThatEvaluatesIt) {
    // Setting and starting with an invalid curve must not throw; the error belongs to the first
    // Update.
    EasingAnim1 a = Started(0, 1, static_cast<EasingCurve>(40), 0, 5);
    EXPECT_THROW(a.Update(), std::out_of_range);
    a.Skip();
    EXPECT_NO_THROW(a.Update()) << "at the end the curve is not evaluated";
    EXPECT_FLOAT_EQ(a.Value(), 1.0f);
}

TEST(EasedValue, TwoChannelsShareCurveAndClockAndCloneCopiesBoth) {
    EasingAnim2 a(0, 100);
    a.SetTo1(10);
    a.SetTo2(0);
    a.SetCurve(EasingCurve::InQuad);
    a.SetDuration(3);
    a.Start();
    a.Update();
    a.Update();
    // The second step evaluates InQuad at 1/2, which is 0.25: channel one goes 0 + 10 * 0.25,
    // channel two 100 - 100 * 0.25.
    EXPECT_FLOAT_EQ(a.Value1(), 2.5f);
    EXPECT_FLOAT_EQ(a.Value2(), 75.0f);

    EasingAnim2 b(-1, -1);
    b.CloneFrom(a);
    // The clone takes over the clock after two steps, so its first own step is the third and last.
    b.Update();
    EXPECT_FLOAT_EQ(b.Value1(), 10.0f);
    EXPECT_FLOAT_EQ(b.Value2(), 0.0f);
    b.Reset();
    EXPECT_FLOAT_EQ(b.Value1(), -1.0f) << "defaults are not cloned";
}

TEST(EasedValue, TuningComponentReplaysTheMoveFromWhereItStarted) {
    platform::World world;
    platform::SceneObject* o = platform::SceneObject::Create("Mover");
    o->SetLocalPosition({1, 2, 3});
    auto* t = o->AddComponent<EasingTest>();
    t->curve = EasingCurve::Linear;
    t->duration = 3;
    world.Step();
    // The first step, before any click, already sets z to 0 and leaves x and y alone.
    EXPECT_EQ(o->LocalPosition(), platform::Vector3(1, 2, 0));
    // The second click comes with the object at (5, -3), yet the move must begin at (1, 2) again.
    // The middle frame is halfway: (3, -0.5).
    for (int click = 0; click < 2; ++click) {
        t->OnClick();
        world.Step();
        EXPECT_EQ(o->LocalPosition(), platform::Vector3(1, 2, 0)) << "click " << click;
        world.Step();
        EXPECT_EQ(o->LocalPosition(), platform::Vector3(3, -0.5f, 0)) << "click " << click;
        world.Step();
        EXPECT_EQ(o->LocalPosition(), platform::Vector3(5, -3, 0)) << "click " << click;
    }
}

}  // namespace
