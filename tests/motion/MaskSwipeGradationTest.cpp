/*
 * Checks the mask, wipe and gradation controllers by the values they write to their materials and
 * by their calls back to the story; no picture is compared. The Transitions fixture owns the world
 * and a frame counter, and its Step raises the counter before it runs the world, so StoryProbe can
 * note the frame of a callback. A callback made outside Step is recorded under the frame reached
 * so far, which is 0 at the start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "motion/Easing.h"
#include "motion/effects/GradationShader.h"
#include "motion/effects/ISwipeListener.h"
#include "motion/effects/MaskController.h"
#include "motion/effects/MaskTypeExt.h"
#include "motion/effects/SwipeController.h"
#include "motion/effects/SwipeTypeExt.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "support/LogCapture.h"

using platform::Material;
using platform::SceneObject;

namespace {

// Records, by frame, when the wipe resumes the story and clears the pictures.
struct StoryProbe : ISwipeListener {
    // Borrowed from the fixture, which sets it in SetUp; the callbacks read through it without a
    // check, so it must be set before a wipe starts.
    const int* frame = nullptr;
    std::vector<int> nexts;
    std::vector<int> clears;
    void Next() override { nexts.push_back(*frame); }
    void ClearPictures() override { clears.push_back(*frame); }
};

class Transitions : public ::testing::Test {
protected:
    platform::World world;
    int frame = 0;
    StoryProbe story;

    void SetUp() override { story.frame = &frame; }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            world.Step();
        }
    }

    // Returns a wired controller that belongs to its scene object. The four textures are separate
    // objects of the same size, because the tests compare them by pointer to see which index was
    // taken.
    SwipeController* MakeSwipe() {
        SceneObject* o = SceneObject::Create("Swipe");
        platform::World::ConstructionScope scope(world);
        auto* image = o->AddComponent<platform::Image>();
        image->SetMaterial(Material::Create("Effects/Swipe"));
        image->SetEnabled(false);
        auto* c = o->AddComponent<SwipeController>();
        c->image = image;
        c->advMain2 = &story;
        for (int i = 0; i < 4; ++i)
            c->textures.push_back(platform::Texture::Create(2, 2));
        return c;
    }
};

TEST(EffectTypeNames, NamesAndLookupsOfMasksAndWipes) {
    EXPECT_EQ(MaskTypeExt::GetString(MaskType::EyeClose), "EyeClose");
    EXPECT_EQ(MaskTypeExt::GetString(MaskType::Blink), "Blink");
    EXPECT_EQ(MaskTypeExt::GetString(MaskType::None), "");
    EXPECT_EQ(MaskTypeExt::GetString(static_cast<MaskType>(18)), "");
    EXPECT_EQ(MaskTypeExt::GetMaskType("TVPowerOff"), MaskType::TVPowerOff);
    EXPECT_EQ(MaskTypeExt::GetMaskType("SpotZoomEnd2"), MaskType::SpotZoomEnd2);
    EXPECT_EQ(MaskTypeExt::GetMaskType("eyeclose"), MaskType::None) << "exact names only";
    EXPECT_EQ(MaskTypeExt::GetMaskType("None"), MaskType::None);
    EXPECT_EQ(MaskTypeExt::GetMaskType(""), MaskType::None);
    // Round trip over the values 1 to 17. A new type needs a name, and this bound and the 18 above
    // have to move with it.
    for (int i = 1; i <= 17; ++i) {
        const auto t = static_cast<MaskType>(i);
        EXPECT_EQ(MaskTypeExt::GetMaskType(MaskTypeExt::GetString(t)), t) << i;
    }
    EXPECT_EQ(SwipeTypeExt::GetString(SwipeType::Swipe_RtoL_OUT), "Swipe_RtoL_OUT");
    EXPECT_EQ(SwipeTypeExt::GetString(SwipeType::None), "");
    EXPECT_EQ(SwipeTypeExt::GetString(static_cast<SwipeType>(9)), "");
    EXPECT_EQ(SwipeTypeExt::GetSwipeType("Swipe_DtoU_IN"), SwipeType::Swipe_DtoU_IN);
    EXPECT_EQ(SwipeTypeExt::GetSwipeType("Swipe_DtoU_in"), SwipeType::None);
    for (int i = 1; i <= 8; ++i) {
        const auto t = static_cast<SwipeType>(i);
        EXPECT_EQ(SwipeTypeExt::GetSwipeType(SwipeTypeExt::GetString(t)), t) << i;
    }
}

TEST_F(Transitions, NewerWipeInTheSameFrameReplacesTheOlderAndResumesOnce) {
    SwipeController* s = MakeSwipe();
    s->SetMask(SwipeType::Swipe_LtoR_IN, 60);
    s->SetMask(SwipeType::Swipe_LtoR_IN, 120);
    EXPECT_EQ(s->animationCount, 2u);
    EXPECT_TRUE(s->image->Enabled());
    EXPECT_TRUE(s->SomeAnimation());
    EXPECT_EQ(s->GetMaterial()->GetTexture("_PatternTex"), s->textures[3]);
    // SetMask writes step 1 itself, before a frame has run. With the usual sine curve that is
    // about 0.00017 for 120 frames and 0.00069 for 60, so the tolerance tells the newer wipe from
    // the older.
    EXPECT_NEAR(s->GetMaterial()->GetFloat("_Position"), Easing::InOutSine(1, 0, 1, 120), 1e-6);
    // Position reaches 1 by frame 120, yet the wipe counts as running until it has resumed the
    // story on frame 121.
    Step(120);
    EXPECT_TRUE(s->SomeAnimation());
    EXPECT_FLOAT_EQ(s->GetMaterial()->GetFloat("_Position"), 1);
    EXPECT_TRUE(story.nexts.empty());
    Step(5);
    // One entry proves that the replaced wipe did not resume the story too; its 60 frames would
    // have put a 61 in the list.
    EXPECT_EQ(story.nexts, (std::vector<int>{121}));
    EXPECT_FALSE(s->SomeAnimation());
    EXPECT_TRUE(story.clears.empty()) << "incoming wipes clear nothing";
    EXPECT_TRUE(s->image->Enabled()) << "the image stays after an incoming wipe";
}

TEST_F(Transitions, OutgoingWipesClearThePicturesOnTheirOwnCountsAndResumeAfterTheLast) {
    SwipeController* s = MakeSwipe();
    s->SetMask(SwipeType::Swipe_RtoL_OUT, 60);
    s->SetMask(SwipeType::Swipe_RtoL_OUT, 30);
    EXPECT_EQ(s->GetMaterial()->GetTexture("_PatternTex"), s->textures[3]);
    // 70 frames go past the end of both wipes. The replaced one still clears on its count of 60,
    // but the story is resumed just once, on frame 31, the frame after the newer one ends.
    Step(70);
    EXPECT_EQ(story.clears, (std::vector<int>{30, 60}));
    EXPECT_EQ(story.nexts, (std::vector<int>{31}));
}

TEST_F(Transitions, ZeroLengthOutgoingWipeClearsAtOnceAndResumesOnTheNextFrame) {
    SwipeController* s = MakeSwipe();
    s->SetMask(SwipeType::Swipe_UtoD_OUT, 0);
    EXPECT_FLOAT_EQ(s->GetMaterial()->GetFloat("_Position"), 0);
    EXPECT_EQ(s->GetMaterial()->GetTexture("_PatternTex"), s->textures[0]);
    // Frame 0 means that the clear happened inside SetMask. The resume still waits for a frame, so
    // Next is not called from within SetMask.
    EXPECT_EQ(story.clears, (std::vector<int>{0}));
    EXPECT_TRUE(story.nexts.empty());
    Step(3);
    EXPECT_EQ(story.nexts, (std::vector<int>{1}));
}

TEST_F(Transitions, WipeTexturesDirectionsAndTheUnknownType) {
    struct Case {
        SwipeType type;
        size_t texture;
        // The wipe runs from start to 1 - start: incoming 0 to 1, outgoing 1 to 0. An outgoing
        // wipe takes the opposite texture of the incoming one in its direction, as its position
        // runs backwards.
        float start;
    } cases[] = {
        {SwipeType::Swipe_UtoD_IN, 1, 0}, {SwipeType::Swipe_UtoD_OUT, 0, 1},
        {SwipeType::Swipe_DtoU_IN, 0, 0}, {SwipeType::Swipe_DtoU_OUT, 1, 1},
        {SwipeType::Swipe_LtoR_IN, 3, 0}, {SwipeType::Swipe_LtoR_OUT, 2, 1},
        {SwipeType::Swipe_RtoL_IN, 2, 0}, {SwipeType::Swipe_RtoL_OUT, 3, 1},
    };
    SwipeController* s = MakeSwipe();
    // No frame is run between the cases, so each call replaces the one before while that is at
    // step 1. For 10 frames this step is about 0.024 for an incoming and 0.976 for an outgoing
    // wipe.
    for (const Case& c : cases) {
        s->SetMask(c.type, 10);
        EXPECT_EQ(s->GetMaterial()->GetTexture("_PatternTex"), s->textures[c.texture])
            << SwipeTypeExt::GetString(c.type);
        EXPECT_NEAR(s->GetMaterial()->GetFloat("_Position"),
                    Easing::InOutSine(1, c.start, 1 - c.start, 10), 1e-6);
    }
    s->SetMask(SwipeType::None, 10);
    EXPECT_FALSE(s->SomeAnimation()) << "the running wipe was stopped; nothing new runs";
    EXPECT_TRUE(s->image->Enabled());
    Step(20);
    EXPECT_TRUE(story.nexts.empty()) << "every wipe was superseded";
    EXPECT_EQ(story.clears.size(), 4u) << "each outgoing call clears once";
    s->Clear();
    EXPECT_FALSE(s->image->Enabled());
}

TEST_F(Transitions, WipeWhoseObjectIsSwitchedOffNoLongerHoldsTheStory) {
    SwipeController* s = MakeSwipe();
    s->SetMask(SwipeType::Swipe_DtoU_IN, 30);
    Step(5);
    s->Owner()->SetActive(false);
    EXPECT_FALSE(s->SomeAnimation());
    // Goes on to frame 45, well past 31, when the wipe would have resumed the story.
    Step(40);
    EXPECT_TRUE(story.nexts.empty());
}

TEST_F(Transitions, MaskWritesItsShapeEveryFrameWithAFloorOnItsSize) {
    SceneObject* o = SceneObject::Create("Mask");
    MaskController* m = nullptr;
    {
        platform::World::ConstructionScope scope(world);
        auto* image = o->AddComponent<platform::Image>();
        image->SetMaterial(Material::Create("Effects/Mask"));
        image->SetEnabled(false);
        auto* anim = o->AddComponent<platform::Animator>();
        std::string error;
        // The clip takes the name EyeClose because PlayAnim looks clips up by the mask type's
        // name. It moves height from 1 to 0 by key 10 and red from 0 to hex 20, which is 32 of
        // 255.
        anim->AddClip(platform::AnimationClip::Parse(R"({"curves": [
            {"component": "MaskController", "field": "height", "keys": [[0, 1], [10, 0]]},
            {"component": "MaskController", "field": "color", "type": "color",
             "keys": [[0, "#000000"], [10, "#200000"]]}]})",
                                                     "EyeClose", &error));
        m = o->AddComponent<MaskController>();
        m->maskImage = image;
    }
    ASSERT_EQ(m->anim, o->GetComponent<platform::Animator>()) << "the object's own player";
    auto material = m->maskImage->GetMaterial();
    // The clip has no curve for width, so this 0 stays and shows the floor. Squareness 0.5 and
    // blur 1, read below, are the controller's own starting values.
    m->width = 0;
    m->PlayAnim(MaskTypeExt::GetMaskType("EyeClose"));
    EXPECT_TRUE(m->maskImage->Enabled());
    Step();
    EXPECT_FLOAT_EQ(material->GetFloat("_Width"), 0.0001f)
        << "width 0 reaches the shader as 0.0001";
    EXPECT_FLOAT_EQ(material->GetFloat("_Height"), 1);
    EXPECT_FLOAT_EQ(material->GetFloat("_Squareness"), 0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Blur"), 1);
    Step(5);
    EXPECT_LT(material->GetFloat("_Height"), 1);
    EXPECT_GT(material->GetFloat("_Height"), 0);
    Step(10);
    EXPECT_FLOAT_EQ(material->GetFloat("_Height"), 0.0001f) << "animated to 0";
    EXPECT_NEAR(material->GetColor("_Color").r, 32 / 255.0f, 1e-5);
    m->Clear();
    EXPECT_FALSE(m->maskImage->Enabled());
    m->posX = 0.25f;
    Step();
    EXPECT_FLOAT_EQ(material->GetFloat("_PositionX"), 0.25f) << "written while hidden";
    testsupport::LogCapture log;
    // None has the empty name, so the lookup finds no clip and logs that.
    m->PlayAnim(MaskType::None);
    EXPECT_TRUE(log.Contains("no clip \"\""));
}

TEST_F(Transitions, GradationRunsItsRangeDownOnceAndAZeroLengthEndsAtOnce) {
    auto make = [&](int frames, GradationShader::Direction d) {
        SceneObject* o = SceneObject::Create("Gradation");
        platform::World::ConstructionScope scope(world);
        auto* image = o->AddComponent<platform::Image>();
        image->SetMaterial(Material::Create("Effects/Gradation"));
        auto* g = o->AddComponent<GradationShader>();
        g->image = image;
        g->frame = frames;
        g->Type = d;
        return g;
    };
    GradationShader* g = make(30, GradationShader::Direction::RIGHT);
    // Taken before Start has run, so the fade's routine is not in the count; the same number at
    // the end shows that it has finished.
    const size_t before = world.RunningRoutineCount();
    Step();  // Start
    auto m = g->GetMaterial();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->IsKeywordEnabled("RIGHT"));
    EXPECT_FLOAT_EQ(m->GetFloat("_Direction"), 2);
    EXPECT_FLOAT_EQ(m->GetFloat("_Blur"), 10);
    EXPECT_FLOAT_EQ(m->GetFloat("_Range"), 1);
    // The range falls in equal steps, so 15 of 30 frames leave 1 - 15/30 = 0.5.
    Step(15);
    EXPECT_NEAR(m->GetFloat("_Range"), 0.5f, 1e-5);
    Step(15);
    EXPECT_NEAR(m->GetFloat("_Range"), 0, 1e-5) << "0 after 30 frames";
    Step(2);
    EXPECT_EQ(m->GetFloat("_Range"), 0);
    EXPECT_EQ(world.RunningRoutineCount(), before) << "the fade has ended";

    GradationShader* z = make(0, GradationShader::Direction::NONE);
    Step();
    EXPECT_EQ(z->GetMaterial()->GetFloat("_Range"), 0);
    EXPECT_TRUE(z->GetMaterial()->IsKeywordEnabled("NONE"));

    testsupport::LogCapture log;
    // Has neither image nor material: the message is logged and GetMaterial stays null. The check
    // holds the exact text, line break included.
    SceneObject* o = SceneObject::Create("Bare");
    auto* bare = o->AddComponent<GradationShader>();
    Step();
    EXPECT_TRUE(log.Contains("ImageにMaterialされていません\n"));
    EXPECT_EQ(bare->GetMaterial(), nullptr);
}

}  // namespace
