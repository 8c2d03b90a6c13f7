/*
 * Steps fades and moves by hand and checks the values they write to their targets. A run is set up
 * by a start call, which writes the start value at once, and each Update then advances it by one
 * step until the end value lands. Fades write through an adapter onto a plain struct that records
 * every write, while moves act on a real scene object. A newly made tween already counts as
 * running, which is why many move tests cancel it before starting their own run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "motion/AlphaAnim2.h"
#include "motion/MoveAnim2.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using platform::SceneObject;
using platform::Vector3;

namespace {

// A visual as a fade sees it; the test keeps the state, the fade owns the adapter.
struct Visual {
    float alpha = 1.0f;
    bool enabled = true;
    bool hasSprite = true;
    // Records the writes made through SetAlpha. A test that sets alpha directly leaves no entry,
    // so the list shows what the fade did.
    std::vector<float> writes;
};

// Holds a reference to the test's Visual, which must therefore outlive the fade that owns this
// adapter. In these tests the Visual is declared before the fade and so is destroyed after it.
class VisualTarget : public AlphaTarget {
public:
    VisualTarget(Visual& v, Kind kind) : v_(v), kind_(kind) {}
    Kind GetKind() const override { return kind_; }
    float GetAlpha() const override { return v_.alpha; }
    void SetAlpha(float a) override {
        v_.alpha = a;
        v_.writes.push_back(a);
    }
    bool GetEnabled() const override { return v_.enabled; }
    void SetEnabled(bool e) override { v_.enabled = e; }
    void ClearSprite() override { v_.hasSprite = false; }

private:
    Visual& v_;
    Kind kind_;
};

std::unique_ptr<AlphaTarget> Bind(Visual& v, AlphaTarget::Kind k = AlphaTarget::Kind::Image) {
    return std::make_unique<VisualTarget>(v, k);
}

// Steps the fade n times and returns the alphas written, start write included.
std::vector<float> Steps(AlphaAnim2& a, Visual& v, int n) {
    for (int i = 0; i < n; ++i)
        a.Update();
    std::vector<float> w = v.writes;
    // Emptied after copying, so the next call returns just the writes made since this one.
    v.writes.clear();
    return w;
}

TEST(AlphaTween, RunWritesStartThenOneValuePerStepAndTheEndOnStepD) {
    struct Case {
        int duration;
        int steps;
        std::vector<float> writes;
    };
    const Case cases[] = {
        {4, 4, {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}},
        {1, 1, {1.0f, 0.0f}},
        {0, 1, {1.0f, 0.0f}},                      // 0 counts as 1
        {4, 6, {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}},  // nothing after the end
    };
    for (const Case& c : cases) {
        Visual v;
        AlphaAnim2 a;
        a.SetTarget(Bind(v), false);
        // Fade values are in thousandths, so 1000 is full alpha. From 1.0 to 0 in four steps, each
        // Update takes off 0.25.
        a.StartAlpha(0, c.duration);
        EXPECT_EQ(a.IsPlaying(), true);
        EXPECT_EQ(Steps(a, v, c.steps), c.writes) << "duration " << c.duration;
        EXPECT_TRUE(a.IsEnded());
        EXPECT_FALSE(a.IsCanceled());
    }
}

TEST(AlphaTween, NegativeDurationKeepsThePreviousOneUntilReset) {
    Visual v;
    AlphaAnim2 a;
    a.SetTarget(Bind(v), false);
    a.StartAlpha(0, 3);
    Steps(a, v, 3);
    // The negative duration leaves the 3 from the previous run in force, which gives one start
    // write and three step writes.
    a.StartAlpha(1000, -1);
    EXPECT_EQ(a.duration, 3);
    EXPECT_EQ(Steps(a, v, 3).size(), 4u);
    a.Reset();
    EXPECT_EQ(a.duration, 0);
    EXPECT_FALSE(v.enabled) << "reset hides the target";
    // After Reset the stored duration is 0, so a negative one now has nothing to fall back on but
    // 0.
    a.StartAlpha(1000, -5);
    a.Update();
    EXPECT_TRUE(a.IsEnded()) << "a run with no duration ends on its first step";
    EXPECT_FLOAT_EQ(v.alpha, 1.0f);
}

TEST(AlphaTween, DelayedStartWaitsThenRepeatsTheStartValue) {
    // Delay 0 is a plain start.
    Visual plain, zero;
    AlphaAnim2 a, b;
    a.SetTarget(Bind(plain), false);
    b.SetTarget(Bind(zero), false);
    // Both visuals begin at alpha 1, so the two fades must write the same list: 1.0, 0.75 and 0.5.
    a.StartAlpha(500, 2);
    b.StartAlphaDelayed(500, 0, 2);
    EXPECT_EQ(Steps(a, plain, 3), Steps(b, zero, 3));

    Visual v;
    AlphaAnim2 d;
    d.SetTarget(Bind(v), false);
    d.StartAlphaDelayed(0, 3, 2);  // value, delay, duration
    EXPECT_EQ(v.writes, std::vector<float>{1.0f});
    v.writes.clear();
    EXPECT_TRUE(Steps(d, v, 2).empty()) << "steps 1 and 2 write nothing";
    EXPECT_EQ(Steps(d, v, 1), std::vector<float>{1.0f}) << "step d writes the start again";
    EXPECT_EQ(Steps(d, v, 1), std::vector<float>{0.5f});
    EXPECT_FALSE(d.IsEnded());
    EXPECT_EQ(Steps(d, v, 1), std::vector<float>{0.0f}) << "the end lands d + D steps after";
    EXPECT_TRUE(d.IsEnded());
}

TEST(AlphaTween, NegativeDelayStartsPartWay) {
    Visual v;
    AlphaAnim2 a;
    a.SetTarget(Bind(v), false);
    // A negative delay counts as steps already done, so the run starts at frame 2 of 4. The start
    // write is still 1.0, not the 0.5 of that frame, and the next step goes straight to 0.25.
    a.StartAlphaDelayed(0, -2, 4);
    EXPECT_EQ(a.frame, 2);
    EXPECT_EQ(Steps(a, v, 2), (std::vector<float>{1.0f, 0.25f, 0.0f}));

    // Here the run starts at frame 5 of 4. The first step must land on the end value and not run
    // past it.
    a.StartAlphaDelayed(1000, -5, 4);
    a.Update();
    EXPECT_TRUE(a.IsEnded()) << "past the duration on the first step";
    EXPECT_FLOAT_EQ(v.alpha, 1.0f);
}

TEST(AlphaTween, CancelWritesNothingMoreAndEndAfterItNeither) {
    Visual v;
    v.alpha = 0.2f;
    AlphaAnim2 a;
    a.SetTarget(Bind(v), true);
    // The fade is cancelled one step into a delay of five, so the write of the current alpha, 0.2,
    // is all that happened.
    a.StartAlphaDelayed(0, 5, 10);
    EXPECT_FLOAT_EQ(v.alpha, 0.2f);
    a.Update();
    a.Cancel();
    EXPECT_TRUE(a.IsEnded() && a.IsCanceled());
    // End normally writes the end value and hides the target. After Cancel it must do neither, or
    // the visual would jump to 0 and vanish.
    a.End();
    a.Update();
    EXPECT_EQ(v.writes, std::vector<float>{0.2f}) << "only the start write remains";
    EXPECT_TRUE(v.enabled);

    // End on a running fade finishes it at once.
    a.StartAlpha(0, 10);
    // Auto-hide was switched on when the target was bound, so reaching alpha 0 through End also
    // disables it.
    a.End();
    EXPECT_FLOAT_EQ(v.alpha, 0.0f);
    EXPECT_FALSE(v.enabled);
}

TEST(AlphaTween, FadeOutHidesAtOrBelowOnePercent) {
    struct Case {
        int value;
        bool autoHide;
        bool hidden;
    };
    // A value of 10 is alpha 0.01 and still hides, while 11 is 0.011 and does not. The third case
    // shows that even alpha 0 stays visible without auto-hide.
    for (const Case c : {Case{10, true, true}, Case{11, true, false}, Case{0, false, false},
                         Case{0, true, true}}) {
        Visual v;
        // Disabled up front, so the check after StartAlpha can tell that starting the run enabled
        // it.
        v.enabled = false;
        AlphaAnim2 a;
        a.SetTarget(Bind(v, AlphaTarget::Kind::SpriteRenderer), c.autoHide);
        a.StartAlpha(c.value, 2);
        EXPECT_TRUE(v.enabled) << "a run always shows its target";
        a.Update();
        a.Update();
        SCOPED_TRACE(c.value);
        EXPECT_FLOAT_EQ(v.alpha, c.value / 1000.0f);
        EXPECT_EQ(v.enabled, !c.hidden);
        // Hiding also drops the sprite, so the two flags have to change together.
        EXPECT_EQ(v.hasSprite, !c.hidden);
    }
}

TEST(AlphaTween, FreshFadeEndsOnItsFirstStepAtAlphaZero) {
    Visual v;
    AlphaAnim2 a;
    a.SetTarget(Bind(v), true);
    EXPECT_TRUE(a.IsPlaying());
    // No start call was made: the default state has no duration and an end alpha of 0, so a single
    // step finishes it and hides the target.
    a.Update();
    EXPECT_TRUE(a.IsEnded());
    EXPECT_FLOAT_EQ(v.alpha, 0.0f);
    EXPECT_FALSE(v.enabled);
    EXPECT_FALSE(v.hasSprite);
}

TEST(AlphaTween, CurveEasesWithCubicEaseOut) {
    Visual v;
    v.alpha = 0.0f;
    AlphaAnim2 a;
    a.SetTarget(Bind(v), false);
    a.SetCurve(true);
    a.StartAlpha(1000, 2);
    a.Update();
    EXPECT_FLOAT_EQ(v.alpha, 0.875f);  // 1 + (0.5 - 1)^3
}

TEST(AlphaTween, CopyFromHandsARunningFadeOver) {
    Visual front, back;
    front.alpha = 0.0f;
    AlphaAnim2 frontAnim, backAnim;
    frontAnim.SetTarget(Bind(front), true);
    backAnim.SetTarget(Bind(back), true);
    frontAnim.StartAlpha(1000, 4);
    frontAnim.Update();
    back.enabled = false;
    back.writes.clear();

    backAnim.CopyFrom(frontAnim);
    // Resetting the source straight after the copy proves that the other fade carries its own
    // values and no longer depends on it.
    frontAnim.Reset();
    EXPECT_TRUE(back.enabled) << "the enabled flag follows the source's target";
    EXPECT_TRUE(back.writes.empty()) << "no alpha is written by the copy";
    EXPECT_EQ(backAnim.frame, 1);
    EXPECT_EQ(backAnim.duration, 4);
    // The copy took over at frame 1 of 4, so this is frame 2 and the alpha is 0.5, exactly where
    // the first fade would have been.
    backAnim.Update();
    EXPECT_FLOAT_EQ(back.alpha, 0.5f);
    EXPECT_FALSE(front.enabled);
    EXPECT_FLOAT_EQ(frontAnim.alphaTo, 0.0f);

    // A target of another kind keeps its own flag.
    Visual text;
    text.enabled = false;
    AlphaAnim2 textAnim;
    textAnim.SetTarget(Bind(text, AlphaTarget::Kind::Text), false);
    // The source's target is an enabled image and this one is a disabled text. The fade values
    // come across, but the enabled flag does not because the kinds differ.
    textAnim.CopyFrom(backAnim);
    EXPECT_FALSE(text.enabled);
    EXPECT_FLOAT_EQ(textAnim.alphaTo, 1.0f);
}

TEST(Tweens, WithoutTargetTheyStepAndEndNormally) {
    AlphaAnim2 a;
    // With no target there is nothing to write to, yet frames and end values are kept as usual, so
    // code waiting for the end does not hang.
    a.StartAlpha(500, 2);
    a.Update();
    EXPECT_TRUE(a.IsPlaying());
    a.Update();
    EXPECT_TRUE(a.IsEnded());
    EXPECT_FLOAT_EQ(a.alphaTo, 0.5f);

    MoveAnim2 m;
    m.StartX(100, 2, MoveAnim2::Easing::Linear);
    m.Update();
    m.Update();
    EXPECT_TRUE(m.IsEnded());
    EXPECT_FLOAT_EQ(m.toX, 100.0f);
}

class MoveTween : public ::testing::Test {
protected:
    platform::World world;
    // Declared after the world, so the world already exists when this object is created.
    SceneObject* object = SceneObject::Create("Portrait");
};

TEST_F(MoveTween, FreshTweenPutsItsTargetHomeOnTheFirstStep) {
    object->SetLocalPosition({30, 40, 5});
    object->SetLocalScale({2, 2, 2});
    MoveAnim2 m;
    m.SetTarget(object);
    // The defaults of a new tween are position 0 and scale 1 with no duration, so one step without
    // a start call overwrites whatever the target had.
    m.Update();
    EXPECT_EQ(object->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(object->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(MoveTween, ScriptYPointsDownAndScaleIsInPercent) {
    object->SetLocalPosition({10, 20, 7});
    MoveAnim2 m;
    m.SetTarget(object);
    // Ends the run a new tween begins with. Without this the target could be sent home to the
    // origin instead of keeping its place.
    m.Cancel();
    m.StartY(100, 2, MoveAnim2::Easing::Linear);
    EXPECT_EQ(object->LocalPosition(), Vector3(10, 20, 0)) << "start written at once, z as 0";
    m.Update();
    // Script y 100 is stored as -100, so halfway from 20 to -100 is -40.
    EXPECT_EQ(object->LocalPosition(), Vector3(10, -40, 0));
    m.Update();
    EXPECT_EQ(object->LocalPosition(), Vector3(10, -100, 0));

    // 150 percent becomes 1.5 on x and y, while the z scale stays 1.
    m.StartScale(150, 1, MoveAnim2::Easing::Cubic);
    m.Update();
    EXPECT_EQ(object->LocalScale(), Vector3(1.5f, 1.5f, 1));
    EXPECT_EQ(object->LocalPosition(), Vector3(10, -100, 0)) << "no move ran: position kept";
}

TEST_F(MoveTween, MoveStartedDuringAnotherKeepsItsTarget) {
    MoveAnim2 m;
    m.SetTarget(object);
    m.Cancel();
    m.StartY(-100, 4, MoveAnim2::Easing::Linear);
    m.Update();
    m.Update();  // y at 50
    // The new run starts from the current point (0, 50) and keeps the y goal of 100. Two steps
    // then cover what is left on both axes, through (100, 75) to (200, 100).
    m.StartX(200, 2, MoveAnim2::Easing::Linear);
    EXPECT_FLOAT_EQ(m.toY, 100.0f);
    m.Update();
    EXPECT_EQ(object->LocalPosition(), Vector3(100, 75, 0));
    m.Update();
    EXPECT_EQ(object->LocalPosition(), Vector3(200, 100, 0));
}

TEST_F(MoveTween, EasingsShapeTheMidpoint) {
    struct Case {
        MoveAnim2::Easing easing;
        float x;
    };
    // At half time Square gives 1 - 0.5 squared = 0.75 and Cubic 1 - 0.5 cubed = 0.875 of the way.
    // The last entry is outside the enum and must behave as Linear.
    const Case cases[] = {{MoveAnim2::Easing::Linear, 50.0f},
                          {MoveAnim2::Easing::Square, 75.0f},
                          {MoveAnim2::Easing::Cubic, 87.5f},
                          {static_cast<MoveAnim2::Easing>(7), 50.0f}};
    for (const Case& c : cases) {
        // Each case needs the object back at 0, since a start call takes the current position as
        // its starting point.
        object->SetLocalPosition({0, 0, 0});
        MoveAnim2 m;
        m.SetTarget(object);
        m.Cancel();
        m.StartX(100, 2, c.easing);
        m.Update();
        EXPECT_FLOAT_EQ(object->LocalPosition().x, c.x) << static_cast<int>(c.easing);
    }
}

TEST_F(MoveTween, CopyFromTakesValuesNotTargetAndWritesNothing) {
    SceneObject* other = SceneObject::Create("Other");
    other->SetLocalPosition({5, 5, 0});
    MoveAnim2 a, b;
    a.SetTarget(object);
    b.SetTarget(other);
    a.Cancel();
    a.StartX(80, 4, MoveAnim2::Easing::Square);
    a.Update();
    b.CopyFrom(a);
    EXPECT_EQ(other->LocalPosition(), Vector3(5, 5, 0));
    EXPECT_EQ(b.easing, MoveAnim2::Easing::Square);
    EXPECT_EQ(b.Target(), other);
    // The copy stands at frame 1 of 4, so three more steps finish it. The target ends at y 0
    // instead of its own 5, because both coordinates come from the copied values.
    b.Update();
    b.Update();
    b.Update();
    EXPECT_EQ(other->LocalPosition(), Vector3(80, 0, 0));
}

TEST_F(MoveTween, DestroyedTargetIsLeftAlone) {
    MoveAnim2 m;
    m.SetTarget(object);
    m.Cancel();
    m.StartX(10, 3, MoveAnim2::Easing::Linear);
    // Destroyed in the middle of a run. The tween must see that its target is gone and still count
    // its three steps to the end.
    SceneObject::DestroyImmediate(object);
    // Clears the fixture's pointer too, so nothing in the test is left holding the destroyed
    // object.
    object = nullptr;
    EXPECT_EQ(m.Target(), nullptr);
    for (int i = 0; i < 3; ++i)
        m.Update();
    EXPECT_TRUE(m.IsEnded());
}

}  // namespace
