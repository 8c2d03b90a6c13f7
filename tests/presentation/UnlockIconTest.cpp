// The unlock icons: one plays at a time, a request for the other waits as the single pending one,
// and the motions fade, fill and ripple frame by frame.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/AdvMain2.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "presentation/effects/IconAlphaMotion.h"
#include "presentation/effects/IconRipple.h"
#include "presentation/effects/IconTrimLine.h"
#include "presentation/effects/PopIconController.h"
#include "support/StoryWorld.h"

using platform::SceneObject;

namespace {

// Drives the pop-up controller and its motions frame by frame and checks alpha, scale and turn
// flags at exact frames. The fixture builds a root with the controller and two hidden icons;
// requests enter through PopIcon, and world steps carry the waits and fades forward. A request
// made during the other icon's turn is held in stack until that turn ends. The controller tests
// take one step first, after which the turn length reads 140, and count frames from the request.
// The last test sends its requests from a story script instead.
class UnlockIcons : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* root = SceneObject::Create("Icons");
        platform::World::ConstructionScope scope(world);
        root->AddComponent<platform::Canvas>();
        mem = MakeIcon("MemorabiliaIcon", root);
        arc = MakeIcon("ArchivesIcon", root);
        icons = root->AddComponent<PopIconController>();
        icons->MemorabiliaIcon = mem;
        icons->ArchivesIcon = arc;
    }
    static SceneObject* MakeIcon(const char* name, SceneObject* root) {
        SceneObject* icon = SceneObject::Create(name, root);
        icon->AddComponent<platform::CanvasGroup>()->SetAlpha(0);
        icon->AddComponent<platform::Image>();
        // The turn length builds on this fade: 20 plus 120 gives the 140 frames the tests count
        // with.
        icon->AddComponent<IconAlphaMotion>()->frameTime = 20;
        return icon;
    }
    // The group is used without a null check, so the icon must have one, as MakeIcon's do.
    static float Alpha(const SceneObject* icon) {
        return icon->GetComponent<platform::CanvasGroup>()->Alpha();
    }
    platform::World world;
    SceneObject* mem = nullptr;
    SceneObject* arc = nullptr;
    PopIconController* icons = nullptr;
};

}  // namespace

TEST_F(UnlockIcons, AGlossaryRequestDuringTheMemorabiliaTurnPopsAtTheEndOfThatTurn) {
    world.Step();
    EXPECT_FLOAT_EQ(mem->LocalScale().x, 0.7f);
    EXPECT_EQ(icons->actFrame, 140) << "the fade's frames and 120";
    icons->PopIcon(PopIconType::Memorabilia);
    icons->PopIcon(PopIconType::Archives);
    EXPECT_TRUE(icons->stack);
    world.StepFrames(25);
    EXPECT_FLOAT_EQ(Alpha(mem), 1);
    EXPECT_FLOAT_EQ(Alpha(arc), 0);
    world.StepFrames(100);  // 125: the hide wait has begun the fade-out
    EXPECT_LT(Alpha(mem), 1);
    // Frame 139 is still inside the turn and 140 is not, so the two checks pin its length exactly.
    world.StepFrames(14);  // 139
    EXPECT_TRUE(icons->memPlaying);
    EXPECT_EQ(icons->actObj.Get(), mem);
    world.Step();  // 140: the turn ends, and the pending request is served in the same frame
    EXPECT_FALSE(icons->stack);
    EXPECT_TRUE(icons->arcPlaying);
    EXPECT_EQ(icons->actObj.Get(), arc);
    world.StepFrames(25);
    EXPECT_FLOAT_EQ(Alpha(arc), 1);
    EXPECT_FLOAT_EQ(Alpha(mem), 0);
}

TEST_F(UnlockIcons, ASecondRequestOfTheSameKindInItsTurnIsNotShownAgain) {
    world.Step();
    icons->PopIcon(PopIconType::Memorabilia);
    // Frame 60 lies between the fade-in and the fade-out, so the repeat finds the icon fully
    // visible.
    world.StepFrames(60);
    icons->PopIcon(PopIconType::Memorabilia);
    EXPECT_FALSE(icons->stack) << "not stored";
    world.StepFrames(80);  // 140: the first turn wait ends
    EXPECT_FALSE(icons->memPlaying);
    world.StepFrames(30);
    EXPECT_FLOAT_EQ(Alpha(mem), 0) << "hidden by the first hide wait";
    world.StepFrames(60);  // the second hide wait found the icon already hidden
    EXPECT_FLOAT_EQ(Alpha(mem), 0);
}

TEST_F(UnlockIcons, ARequestWhileTheIconStillFadesOutKeepsItsTurnFlagSet) {
    world.Step();
    // Only the turn is shortened. The fade-out starts at its usual time, so at frame 130 the turn
    // is over and the icon still partly visible.
    icons->actFrame = 125;  // the turn ends while the icon is still fading out
    icons->PopIcon(PopIconType::Memorabilia);
    world.StepFrames(130);
    ASSERT_FALSE(icons->memPlaying);
    ASSERT_GT(Alpha(mem), 0);
    icons->PopIcon(PopIconType::Memorabilia);
    EXPECT_TRUE(icons->memPlaying) << "set, with no turn wait to end it";
    icons->PopIcon(PopIconType::Archives);
    // More than twice the 125-frame turn: a turn wait, had one been started, would have ended by
    // now.
    world.StepFrames(300);
    EXPECT_TRUE(icons->memPlaying);
    EXPECT_TRUE(icons->stack) << "the glossary stays pending";
    EXPECT_FLOAT_EQ(Alpha(arc), 0);
    // A later memorabilia request finds the icon hidden: its turn runs and ends, and then the
    // glossary pops.
    icons->PopIcon(PopIconType::Memorabilia);
    world.StepFrames(126);
    EXPECT_FALSE(icons->stack);
    EXPECT_TRUE(icons->arcPlaying);
}

TEST_F(UnlockIcons, TheFadeFollowsACosineAndTheLineFillsTheSameWay) {
    auto* fade = mem->GetComponent<IconAlphaMotion>();
    fade->waitFrame = 2;
    SceneObject* line = SceneObject::Create("Line", mem);
    auto* fill = line->AddComponent<platform::Image>();
    auto* trim = line->AddComponent<IconTrimLine>();
    trim->frameTime = 10;
    fade->AllShow();
    fade->AllHide();  // ignored while the fade runs
    world.StepFrames(2);
    const double expected = (1 - std::cos(std::numbers::pi * 1 / 20)) / 2;
    EXPECT_NEAR(Alpha(mem), expected, 1e-5);
    // Step 21 of 20 gives about 0.994, because the cosine has just passed its turning point. The
    // frame after it sets exactly 1.
    world.StepFrames(20);
    EXPECT_NEAR(Alpha(mem), (1 - std::cos(std::numbers::pi * 21 / 20)) / 2, 1e-5)
        << "the step past frameTime lies just short of the end";
    world.Step();
    EXPECT_FLOAT_EQ(Alpha(mem), 1);

    trim->AllShow();
    // The line draws step 1 of 10 within the call, about 0.024. Steps 2 to 11 take ten frames, and
    // the eleventh sets 1.
    EXPECT_NEAR(fill->FillAmount(), (1 - std::cos(std::numbers::pi / 10)) / 2, 1e-5);
    world.StepFrames(11);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
}

TEST_F(UnlockIcons, TwoRipplesStartTenFramesApartAndAreDestroyedAtTheirEnds) {
    auto* ripple = mem->AddComponent<IconRipple>();
    ripple->rippleSum = 2;
    ripple->intervalFrame = 10;
    ripple->frameTime = 20;
    ripple->endScaleRange = 0.5f;
    world.Step();  // the controller scales the icon to 0.7
    ripple->AllShow();
    // Both ripples exist as soon as AllShow returns; the interval delays only the second one's
    // growth.
    ASSERT_EQ(mem->ChildCount(), 2);
    SceneObject* first = mem->Children()[0];
    SceneObject* second = mem->Children()[1];
    EXPECT_EQ(first->Name(), "Ripple");
    // Step 1 of 20 on a quarter-circle curve: sqrt(1 - 0.95^2) is about 0.312, half of that is
    // 0.156, and on top of the icon's 0.7 it makes about 0.856.
    const float start = 0.7f + 0.5f * static_cast<float>(std::sqrt(1 - std::pow(1.0 / 20 - 1, 2)));
    EXPECT_NEAR(first->LocalScale().x, start, 1e-5);
    world.StepFrames(10);
    EXPECT_NEAR(second->LocalScale().x, start, 1e-5) << "ten frames later";
    world.StepFrames(11);  // the first's end
    ASSERT_EQ(mem->ChildCount(), 1);
    EXPECT_EQ(mem->Children()[0], second);
    world.StepFrames(10);
    EXPECT_EQ(mem->ChildCount(), 0);
}

TEST(UnlockIconsInTheStory, AnUnlockPopsItsIconOnlyTheFirstTime) {
    testsupport::StoryWorld story(
        "*start\n"
        "achievement 1 0\n"
        "glossary 1 0\n"
        "achievement 1 0\n"
        "\"done\"\n");
    story.MakeScene();
    story.Start();
    // Two frames are far less than a turn, so the glossary unlock finds the memorabilia icon
    // playing and has to wait.
    story.Step(2);
    EXPECT_TRUE(story.Traced("icon memorabilia"));
    EXPECT_TRUE(story.Traced("icon glossary pending"));
    int pops = 0;
    for (const std::string& e : story.Events())
        pops += e == "icon memorabilia";
    EXPECT_EQ(pops, 1) << "an item already open pops nothing";
    ASSERT_NE(story.adv->popIcon.Get(), nullptr);
    EXPECT_TRUE(story.adv->popIcon.Get()->memPlaying);
    // Item 1 of the script is index 0 of the list.
    EXPECT_TRUE(story.glb.Memorabilia()[0].isOpen);
}
