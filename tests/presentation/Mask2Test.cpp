#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryScreenFixture.h"
#include "platform/ui/Image.h"

using platform::Color;
using AdvMask = Mask2::AdvMask;

namespace storyscreen {
namespace {

class ColourMask : public StoryScreen {
protected:
    platform::Image* image() const { return mask->MaskImage(); }
    Mask2::FadeCallback Record(const std::string& name) {
        return
            [this, name](bool isFadeOut) { calls.push_back(name + (isFadeOut ? " out" : " in")); };
    }
    // The mask's alpha after each of the next n frames.
    std::vector<float> Alphas(int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            world.Step();
            out.push_back(image()->Enabled() ? image()->GetColor().a : -1.0f);
        }
        return out;
    }
    std::vector<std::string> calls;
};

TEST_F(ColourMask, AFadeToOpaqueHoldsWhileItRunsAndIsHandledOnTheNextFrame) {
    mask->Mode(AdvMask::Black);
    mask->Show(60, false, Record("show"));
    int held = 0;
    for (int f = 1; f <= 70; ++f) {
        if (mask->AnimWait()) ++held;
        world.Step();
    }
    EXPECT_EQ(held, 61);  // the start frame and the 60 frames of the fade
    EXPECT_EQ(calls, (std::vector<std::string>{"show out"}));
    EXPECT_TRUE(image()->Enabled());
    EXPECT_EQ(image()->GetColor(), Color(0, 0, 0, 1));  // stays until a Hide

    // The reset's instant hide: clear and off at once, handled on the next frame.
    mask->StopAnim();
    mask->Hide(0, Record("hide"));
    EXPECT_FALSE(image()->Enabled());
    EXPECT_FLOAT_EQ(image()->GetColor().a, 0.0f);
    EXPECT_FALSE(mask->AnimWait());  // a fade towards clear does not hold the story
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"show out", "hide in"}));
    EXPECT_FALSE(mask->IsFading());
}

TEST_F(ColourMask, KindsColourTheMask) {
    const std::pair<AdvMask, Color> cases[] = {
        {AdvMask::Blackleft, {0, 0, 0, 1}},
        {AdvMask::Blackdown, {0, 0, 0, 1}},
        {AdvMask::Black, {0, 0, 0, 1}},
        {AdvMask::White, {1, 1, 1, 1}},
        {AdvMask::Red, {1, 0, 0, 1}},
        {AdvMask::Blood, {1, 0, 0, 1}},
        {AdvMask::Undefined, {1, 0, 0, 1}},  // unchanged
        {static_cast<AdvMask>(42), {1, 0, 0, 1}},
    };
    for (const auto& [kind, colour] : cases) {
        mask->Mode(kind);
        EXPECT_EQ(image()->GetColor(), colour) << static_cast<int>(kind);
    }
}

TEST_F(ColourMask, AShowDuringAFadeStopsTheOlderOne) {
    mask->Mode(AdvMask::White);
    mask->Show(0, true, nullptr);
    world.StepFrames(2);
    mask->Hide(40, Record("first"));
    world.StepFrames(20);
    mask->Show(20, true, Record("second"));
    // The older fade's end (alpha 0, image off) never comes between: the new one runs alone.
    const std::vector<float> alphas = Alphas(30);
    for (size_t i = 0; i < alphas.size(); ++i)
        EXPECT_GE(alphas[i], 0.0f) << "frame " << i + 1 << " has the mask switched off";
    EXPECT_FLOAT_EQ(alphas[19], 1.0f);
    EXPECT_FLOAT_EQ(alphas.back(), 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"second out"}));
}

TEST_F(ColourMask, AHideDuringAFadeIsCarriedOutWhenTheFadeEnds) {
    // During a fade to opaque: the screen must not stay covered.
    mask->Mode(AdvMask::Black);
    mask->Show(30, true, Record("cover"));
    world.StepFrames(10);
    mask->Hide(20, Record("reveal"));
    EXPECT_TRUE(mask->HideWaiting());
    world.StepFrames(21);  // the cover ends and is handled; the reveal starts from opaque
    EXPECT_EQ(calls, (std::vector<std::string>{"cover out"}));
    EXPECT_FLOAT_EQ(image()->GetColor().a, 1.0f);
    world.StepFrames(21);
    EXPECT_EQ(calls, (std::vector<std::string>{"cover out", "reveal in"}));
    EXPECT_FALSE(image()->Enabled());
    EXPECT_FALSE(mask->IsFading());

    // During a fade to clear: nothing covers the screen again, the waiting Hide only reports.
    calls.clear();
    mask->Show(0, true, nullptr);
    world.StepFrames(2);
    mask->Hide(20, Record("first"));
    world.StepFrames(5);
    mask->Hide(20, Record("second"));
    const std::vector<float> alphas = Alphas(25);
    for (size_t i = 1; i < alphas.size(); ++i)
        EXPECT_LE(alphas[i], std::max(alphas[i - 1], 0.0f) + 1e-6f) << "frame " << i + 1;
    EXPECT_EQ(calls, (std::vector<std::string>{"first in", "second in"}));
    EXPECT_FALSE(image()->Enabled());
}

TEST_F(ColourMask, StopAnimEndsAtOnceWithoutHandlingAndDropsAWaitingHide) {
    mask->Mode(AdvMask::Black);
    mask->Show(30, false, Record("show"));
    world.StepFrames(5);
    mask->Hide(30, Record("hide"));
    mask->StopAnim();
    EXPECT_FLOAT_EQ(image()->GetColor().a, 1.0f);
    EXPECT_FALSE(mask->IsFading());
    EXPECT_FALSE(mask->HideWaiting());
    world.StepFrames(40);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(image()->Enabled());
}

TEST_F(ColourMask, AFadeWhoseMaskIsSwitchedOffStillEnds) {
    mask->Mode(AdvMask::Black);
    mask->Show(60, true, Record("show"));
    world.StepFrames(10);
    mask->Owner()->SetActive(false);
    world.Step();
    mask->Owner()->SetActive(true);
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"show out"}));
    EXPECT_FALSE(mask->AnimWait());
}

}  // namespace
}  // namespace storyscreen
