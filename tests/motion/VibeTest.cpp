#include <gtest/gtest.h>

#include <vector>

#include "motion/Vibe.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using platform::SceneObject;
using platform::Vector3;

namespace {

class Shaker : public platform::Component {};

class Shakes : public ::testing::Test {
protected:
    platform::World world;
    Shaker* owner = SceneObject::Create("owner")->AddComponent<Shaker>();
    SceneObject* target = SceneObject::Create("target");

    void SetUp() override { target->SetLocalPosition({100, 20, 37}); }

    // x (or y) of the target now and after each of the next n frames.
    std::vector<float> Track(int n, bool vertical = false) {
        std::vector<float> out;
        for (int i = 0; i <= n; ++i) {
            if (i > 0) world.Step();
            out.push_back(vertical ? target->LocalPosition().y : target->LocalPosition().x);
        }
        return out;
    }
};

TEST_F(Shakes, OffsetsAlternateAndFallThenTheTargetIsBack) {
    struct Case {
        int distance;
        int frame;
        bool vertical;
        std::vector<float> track;  // start frame, then one value per frame
    };
    const Case cases[] = {
        {10, 4, false, {110, 92.5f, 105, 97.5f, 100, 100}},
        {10, 1, false, {110, 100, 100}},
        {-6, 2, false, {94, 103, 100}},  // a negative distance starts the other way
        {10, 0, false, {100, 100}},      // nothing to shake: in place at once
        {8, 2, true, {28, 16, 20}},      // y adds its offset as it stands
    };
    for (const Case& c : cases) {
        target->SetLocalPosition({100, 20, 37});
        if (c.vertical) {
            Vibe::StartVibeY(owner, target, c.distance, c.frame);
        } else {
            Vibe::StartVibeX(owner, target, c.distance, c.frame);
        }
        const auto track = Track(static_cast<int>(c.track.size()) - 1, c.vertical);
        ASSERT_EQ(track.size(), c.track.size());
        for (size_t i = 0; i < track.size(); ++i) {
            EXPECT_NEAR(track[i], c.track[i], 1e-4)
                << "distance " << c.distance << " frame " << c.frame << " step " << i;
        }
        EXPECT_EQ(target->LocalPosition().z, 37);
        EXPECT_EQ(Vibe::ShakenCount(), 0);
    }
    EXPECT_FLOAT_EQ(Vibe::Calc(2, 10, 4), 5.0f);
}

TEST_F(Shakes, OverlappingShakesShareTheFirstRestPlace) {
    Vibe::StartVibeX(owner, target, 10, 6);
    world.Step();  // x = 100 - 8.33
    Vibe::StartVibeX(owner, target, 20, 3);
    EXPECT_FLOAT_EQ(target->LocalPosition().x, 120.0f);  // around the rest place, not 91.67
    Vibe::StartVibeY(owner, target, 5, 8);
    world.StepFrames(10);
    EXPECT_EQ(target->LocalPosition(), Vector3(100, 20, 37));
    EXPECT_EQ(Vibe::ShakenCount(), 0);

    // Once every shake has ended the next one takes the place as it is then.
    target->SetLocalPosition({0, 0, 0});
    Vibe::StartVibeX(owner, target, 4, 2);
    world.StepFrames(3);
    EXPECT_EQ(target->LocalPosition(), Vector3(0, 0, 0));
}

TEST_F(Shakes, AStoppedShakePutsItsTargetBack) {
    // The owner switched off, the owner destroyed, and a second owner's shake stopped while the
    // first owner's shake of the same target keeps running.
    Vibe::StartVibeX(owner, target, 10, 30);
    world.StepFrames(3);
    owner->Owner()->SetActive(false);
    EXPECT_EQ(target->LocalPosition(), Vector3(100, 20, 37));
    owner->Owner()->SetActive(true);

    Vibe::StartVibeY(owner, target, 10, 30);
    world.StepFrames(3);
    SceneObject::Destroy(owner->Owner());
    world.Step();
    EXPECT_EQ(target->LocalPosition(), Vector3(100, 20, 37));

    Shaker* a = SceneObject::Create("a")->AddComponent<Shaker>();
    Shaker* b = SceneObject::Create("b")->AddComponent<Shaker>();
    Vibe::StartVibeX(a, target, 10, 6);
    world.Step();
    const platform::RoutineHandle h = Vibe::StartVibeX(b, target, 10, 30);
    b->StopRoutine(h);
    world.StepFrames(8);
    EXPECT_EQ(target->LocalPosition(), Vector3(100, 20, 37));
    EXPECT_EQ(Vibe::ShakenCount(), 0);
}

TEST_F(Shakes, ATargetDestroyedMidShakeEndsItQuietly) {
    Vibe::StartVibeX(owner, target, 10, 10);
    world.Step();
    SceneObject::Destroy(target);
    world.StepFrames(12);
    EXPECT_EQ(Vibe::ShakenCount(), 0);
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

}  // namespace
