/*
 * Checks the fade, cross-fade and move tweens frame by frame. A start call returns a handle and
 * runs the tween as a routine on a host component; a world step then advances it by one frame
 * until the handle says it has ended. The tests cover several ways for a run to stop: by its frame
 * count, by End or Cancel, by losing its host, or by being absorbed into a newer move.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "motion/CrossFadeAnimExt.h"
#include "motion/MoveAnimExt.h"
#include "motion/SingleAlphaAnimExt.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

using platform::Color;
using platform::SceneObject;
using platform::Vector3;

namespace {

class Host : public platform::Component {};

class RoutineTweens : public ::testing::Test {
protected:
    platform::World world;
    // The world is declared first, since these initialisers create objects in it.
    Host* host = SceneObject::Create("host")->AddComponent<Host>();
    platform::Image* image = SceneObject::Create("image")->AddComponent<platform::Image>();
    std::shared_ptr<platform::Sprite> sprite = platform::Sprite::Create(platform::Texture::White());

    void SetUp() override {
        image->SetSprite(sprite);
        image->SetColor({0.2f, 0.4f, 0.6f, 0.25f});
    }
};

TEST_F(RoutineTweens, AlphaFadeWritesOneStepPerFrameAfterItsStartFrame) {
    // The value is in thousandths, so 1000 is alpha 1. The fade starts from the alpha in place,
    // 0.25: frame 15 gives 0.75 * 15 / 30 + 0.25 = 0.625.
    auto anim = SingleAlphaAnimExt::StartSingleAlpha(host, image, 30, 1000);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.25f);  // nothing on the start frame
    for (int k = 1; k <= 30; ++k) {
        world.Step();
        ASSERT_NEAR(image->GetColor().a, 0.75f * k / 30.0f + 0.25f, 1e-5) << "frame " << k;
        EXPECT_EQ(anim->IsEnded(), k == 30) << "frame " << k;
    }
    EXPECT_TRUE(image->Enabled());
    EXPECT_EQ(image->GetColor(), Color(0.2f, 0.4f, 0.6f, 1.0f));  // r, g, b kept
    EXPECT_EQ(anim->Parent(), nullptr);
}

TEST_F(RoutineTweens, AFadeOfNoFramesEndsAtOnceAndAFadeOutDropsTheSprite) {
    // Zero frames finish inside the start call, with no step of the world. Reaching alpha 0 also
    // switches the image off and drops its sprite.
    auto anim = SingleAlphaAnimExt::StartSingleAlpha(host, image, 0, 0);
    EXPECT_TRUE(anim->IsEnded());
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
    EXPECT_FALSE(image->Enabled());
    EXPECT_EQ(image->GetSprite(), nullptr);
}

TEST_F(RoutineTweens, EndHalfWayWritesTheEndAtOnce) {
    for (const int value : {0, 1000}) {
        // Put back on each pass, because the pass with value 0 leaves the image off and without a
        // sprite.
        image->SetSprite(sprite);
        image->SetEnabled(true);
        auto anim = SingleAlphaAnimExt::StartSingleAlpha(host, image, 20, value);
        world.StepFrames(10);
        anim->End();
        EXPECT_TRUE(anim->IsEnded());
        EXPECT_FLOAT_EQ(image->GetColor().a, value / 1000.0f);
        EXPECT_EQ(image->Enabled(), value > 0);
        EXPECT_EQ(image->GetSprite() != nullptr, value > 0);
        world.StepFrames(20);  // the stopped routine writes nothing more
        EXPECT_FLOAT_EQ(image->GetColor().a, value / 1000.0f);
    }
}

TEST_F(RoutineTweens, ARunWhoseHostGoesAwayStillEndsWithItsEndValue) {
    struct Case {
        const char* what;
        int value;
    };
    for (const Case c :
         {Case{"switched off", 1000}, Case{"destroyed", 0}, Case{"off from the start", 1000}}) {
        Host* h = SceneObject::Create("h")->AddComponent<Host>();
        image->SetColor({1, 1, 1, 0.5f});
        image->SetEnabled(true);
        image->SetSprite(sprite);
        const std::string what = c.what;
        // A host that is off before the start cannot carry a routine, so the run must finish
        // inside the start call.
        if (what == "off from the start") h->Owner()->SetActive(false);
        auto anim = SingleAlphaAnimExt::StartSingleAlpha(h, image, 40, c.value);
        if (what != "off from the start") {
            world.StepFrames(5);
            EXPECT_FALSE(anim->IsEnded());
            if (what == "switched off") {
                h->Owner()->SetActive(false);
            } else {
                // Destroy waits for the next frame, hence the step; switching the host off ends
                // the run at once and needs none.
                SceneObject::Destroy(h->Owner());
                world.Step();
            }
        }
        EXPECT_TRUE(anim->IsEnded()) << c.what;
        EXPECT_FLOAT_EQ(image->GetColor().a, c.value / 1000.0f) << c.what;
        EXPECT_EQ(image->Enabled(), c.value > 0) << c.what;
    }
}

TEST_F(RoutineTweens, SpriteRendererFadeAndCrossFade) {
    auto* front = SceneObject::Create("front")->AddComponent<platform::SpriteRenderer>();
    auto* back = SceneObject::Create("back")->AddComponent<platform::SpriteRenderer>();
    front->SetColor({1, 0, 0, 1});
    back->SetColor({0, 1, 0, 0.3f});
    // The flags give the end of front and back: true fades to 1, false to 0. Both start from the
    // opposite end, so after 2 of 4 frames they are at 0.5, though front had alpha 1 before.
    auto cross = CrossFadeAnimExt::StartCrossFade(host, front, back, true, false, 4);
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(front->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(back->GetColor().a, 0.5f);  // from 1, whatever it was
    world.StepFrames(2);
    EXPECT_TRUE(cross->IsEnded());
    EXPECT_EQ(front->GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(back->GetColor(), Color(0, 1, 0, 0));

    cross = CrossFadeAnimExt::StartCrossFade(host, front, back, false, true, 2);
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(front->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(back->GetColor().a, 1.0f);

    front->SetSprite(platform::Sprite::Create(platform::Texture::White()));
    auto fade = SingleAlphaAnimExt::StartSingleAlpha(host, front, 1, 0);
    world.Step();
    EXPECT_FALSE(front->Enabled());
    EXPECT_EQ(front->GetSprite(), nullptr);
}

TEST_F(RoutineTweens, MovesGoToTheirTargetAndAbsorbRunningMoves) {
    SceneObject* t = SceneObject::Create("t");
    t->SetLocalPosition({10, 0, 0});
    // The 50 is a distance downwards, so the target is y = -50. Ten of 20 linear frames give half
    // of both ways: x from 10 to 5, y from 0 to -25.
    auto y = MoveAnimExt::StartMoveY(host, t, 20, 50, MoveAnim::Easing::Linear);
    world.StepFrames(10);
    EXPECT_EQ(t->LocalPosition(), Vector3(5, -25, 0));  // x heads for 0 as well
    world.StepFrames(10);
    EXPECT_EQ(t->LocalPosition(), Vector3(0, -50, 0));
    EXPECT_TRUE(y->IsEnded());

    // A move started over a running one takes the rest of its way on: 0 + 40 to the right, and
    // the y move's -50 still to go from where it stopped.
    t->SetLocalPosition({0, 0, 0});
    y = MoveAnimExt::StartMoveY(host, t, 10, 50, MoveAnim::Easing::Linear);
    world.StepFrames(5);
    const std::shared_ptr<MoveAnim> running[] = {y, MoveAnimExt::StartScale(host, t, 1, 100, {})};
    world.Step();
    auto x = MoveAnimExt::StartMoveX(host, t, 4, 40, MoveAnim::Easing::Cubic, running);
    EXPECT_TRUE(y->IsEnded());
    EXPECT_EQ(t->LocalPosition(), Vector3(0, -25, 0));  // the absorbed move stopped in place
    world.StepFrames(4);
    EXPECT_EQ(t->LocalPosition(), Vector3(40, -50, 0));
    EXPECT_EQ(t->LocalScale(), Vector3(1, 1, 1));  // the ended scale added nothing

    // Scale is in percent, so 150 means 1.5. Halfway, the Square easing has covered 1 - 0.5 * 0.5
    // = 0.75 of the way, which gives 1.375.
    auto s = MoveAnimExt::StartScale(host, t, 8, 150, MoveAnim::Easing::Square);
    world.StepFrames(4);
    EXPECT_NEAR(t->LocalScale().x, 1.0f + 0.5f * 0.75f, 1e-5);
    // Cancel leaves the scale where it is, while End, tested above on a fade, jumps to the end
    // value.
    s->Cancel();
    world.StepFrames(8);
    EXPECT_NEAR(t->LocalScale().x, 1.375f, 1e-5);  // a cancelled move writes no end
    EXPECT_TRUE(s->IsEnded());
}

}  // namespace
