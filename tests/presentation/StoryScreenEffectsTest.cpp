/*
 * Checks the story screen's effect objects in two passes over the loaded template. The first finds
 * controllers under BackEffectCanvas/Effects and checks their clips, textures, materials and
 * hidden images while nothing plays. The second starts a log capture, shows or starts the parts,
 * runs 90 frames, and judges the run by the captured log and the state of a few objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "StoryScreenFixture.h"
#include "motion/effects/DistortionTexController.h"
#include "motion/effects/MaskController.h"
#include "motion/effects/MaskTypeExt.h"
#include "motion/effects/ShaderController.h"
#include "motion/effects/SwipeController.h"
#include "motion/setpieces/AnimPlay.h"
#include "motion/setpieces/AnimationClipController.h"
#include "motion/setpieces/ElevatorAnimation.h"
#include "motion/setpieces/ObjectControllerForScope.h"
#include "motion/setpieces/PCAnalysisController.h"
#include "platform/anim/Animator.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "support/LogCapture.h"

using platform::SceneObject;

namespace {

using StoryScreenEffects = storyscreen::StoryScreen;

// The story screen's effect parts are in its data, hidden, with their materials and clips, and
// each of them starts without a fault when it is shown.
TEST_F(StoryScreenEffects, EveryEffectPartIsInTheDataAndStartsCleanly) {
    SceneObject* effects = root->Find("BackEffectCanvas/Effects");
    ASSERT_NE(effects, nullptr);
    auto* mask = effects->Find("EffectMask")->GetComponent<MaskController>();
    // A fatal check, because the next lines read through the pointer; a plain EXPECT would go on
    // and dereference null.
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->anim->ClipCount(), 17u);
    EXPECT_FALSE(mask->maskImage->Enabled());
    auto* swipe = effects->Find("Swipe")->GetComponent<SwipeController>();
    ASSERT_NE(swipe, nullptr);
    EXPECT_EQ(swipe->textures.size(), 4u);
    EXPECT_NE(swipe->textures[3], nullptr);
    for (const char* name : {"Blur", "BackBlur", "ChromaticAberration"}) {
        auto* c = effects->Find(name)->GetComponent<ShaderController>();
        ASSERT_NE(c, nullptr) << name;
        EXPECT_NE(c->GetMaterial(), nullptr) << name;
        EXPECT_FALSE(c->image->Enabled()) << name;
    }
    EXPECT_EQ(effects->Find("Distortion")->GetComponent<DistortionTexController>()->textures.size(),
              2u);

    // Created after the static checks, so the checks below judge what is logged from the first
    // PlayAnim on.
    testsupport::LogCapture log;
    mask->PlayAnim(MaskTypeExt::GetMaskType("EyeClose"));
    swipe->SetMask(SwipeType::Swipe_UtoD_IN, 30);
    SceneObject* scope = effects->Find("Scope");
    scope->SetActive(true);
    scope->GetComponent<AnimationClipController>()->SetAnim("Scope_01_Park");
    scope->GetComponent<ObjectControllerForScope>()->SetScopeObject("ScopeOpen");
    SceneObject* pc = effects->Find("PCAnalysis");
    pc->SetActive(true);
    pc->GetComponent<AnimationClipController>()->SetAnim("LoadProgressBar");
    effects->Find("Analysis")->SetActive(true);
    SceneObject* elevator = effects->Find("Elevator");
    elevator->SetActive(true);
    elevator->GetComponent<ElevatorAnimation>()->SetAnim(ElevatorType::ElevatorOpen_Hollin);
    for (const char* name : {"Clock", "ZoomOut", "ZoomOut2", "Closet"})
        effects->Find(name)->SetActive(true);
    world.StepFrames(90);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_FALSE(log.Contains("no clip")) << "every clip the parts play is theirs";
    EXPECT_FALSE(log.Contains("animates nothing"));
    EXPECT_TRUE(effects->Find("Scope/ScopeOpen")->ActiveSelf());
    // The test picks no clip for Clock, so ClockAnimation has to be playing from activation alone.
    EXPECT_EQ(effects->Find("Clock")->GetComponent<platform::Animator>()->CurrentClip(),
              "ClockAnimation");
    pc->GetComponent<PCAnalysisController>()->Clear();
}

}  // namespace
