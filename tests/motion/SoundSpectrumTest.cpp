/*
 * Feeds values into a spectrum display and checks the bar heights that come out. Most tests fill
 * the sample array and call Apply directly, one call standing for one frame, while the one without
 * a source goes through world steps. Each value becomes a height that is averaged with the one
 * kept from the frame before, so results depend on both arrays.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "motion/SoundSpectrum.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace {

class Spectrum : public ::testing::Test {
protected:
    // A row of `bars` bars of height 5 under one parent.
    void MakeBars(int bars) {
        row = platform::SceneObject::Create("Row");
        row->AddComponent<platform::RectTransform>();
        for (int i = 0; i < bars; ++i) {
            auto* bar =
                platform::SceneObject::Create("Bar", row)->AddComponent<platform::RectTransform>();
            // A height of 5 marks a bar that was never written.
            bar->SetSizeDelta({8, 5});
        }
        spectrum = platform::SceneObject::Create("Spectrum")->AddComponent<SoundSpectrum>();
        spectrum->parent = row;
    }
    float Height(int child) const {
        return platform::RectTransform::Of(row->GetChild(child))->SizeDelta().y;
    }

    platform::World world;
    platform::SceneObject* row = nullptr;
    SoundSpectrum* spectrum = nullptr;
};

}  // namespace

TEST_F(Spectrum, SilenceSettlesEveryBarAtOne) {
    MakeBars(10);
    for (int frame = 0; frame < 3; ++frame) {
        // Refilled before every call, so each frame has the same input whatever the last one left
        // in the array.
        spectrum->samples.fill(0.0f);
        spectrum->Apply();
    }
    for (int k = 0; k < 10; ++k) {
        EXPECT_FLOAT_EQ(Height(k), 1.0f) << k;
        EXPECT_FLOAT_EQ(platform::RectTransform::Of(row->GetChild(k))->SizeDelta().x, 8.0f);
    }
}

TEST_F(Spectrum, WithoutASourceTheBarsStayAtOne) {
    MakeBars(4);
    world.StepFrames(5);
    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(Height(k), 1.0f) << k;
}

TEST_F(Spectrum, BinsBecomeLogarithmicHeightsAveragedAndClamped) {
    MakeBars(3);
    struct Case {
        float v;       // the bin's value, every frame
        float first;   // the average after one frame from 0
        float settle;  // where it settles
    };
    // v = 1: (32 + 0) x 30 = 960, clamped to 720; v = 2^-16: (32 - 16) x 30 = 480; v <= 0: 1.
    for (const Case& c : {Case{1.0f, 480.0f, 720.0f}, Case{std::ldexp(1.0f, -16), 240.0f, 480.0f},
                          Case{-0.5f, 1.0f, 1.0f}}) {
        SCOPED_TRACE(c.v);
        // Each case starts from an average of 0. For v = 1 the first frame gives (0 + 960) / 2 =
        // 480 and the second (480 + 960) / 2 = 720, so the limit applies after averaging.
        spectrum->average.fill(0.0f);
        spectrum->samples.fill(c.v);
        spectrum->Apply();
        EXPECT_FLOAT_EQ(Height(0), c.first);
        // The gap to the goal halves each frame, so 40 frames bring 240 within a tiny fraction of
        // 480.
        for (int frame = 0; frame < 40; ++frame) {
            spectrum->samples.fill(c.v);
            spectrum->Apply();
            ASSERT_LE(Height(0), 720.0f);
        }
        EXPECT_NEAR(Height(0), c.settle, 1e-3);
    }
}

TEST_F(Spectrum, TheKthBarReadsEntryKAndBarsPast63AreLeftAlone) {
    MakeBars(70);
    // Every entry differs, so a bar reading the wrong one shows up. Counting from one, the first
    // bar is child 0 and uses average[1] = 11, giving 6. Child 62 uses average[63] = 73, giving
    // 37.
    for (size_t i = 0; i < SoundSpectrum::SAMPLES_COUNT; ++i)
        spectrum->average[i] = static_cast<float>(10 + i);
    spectrum->samples.fill(0.0f);
    spectrum->Apply();
    // Entry k after one frame of silence: (10 + k + 1) / 2.
    EXPECT_FLOAT_EQ(Height(0), (11.0f + 1) / 2);
    EXPECT_FLOAT_EQ(Height(62), (73.0f + 1) / 2);
    for (int k = 63; k < 70; ++k)
        EXPECT_FLOAT_EQ(Height(k), 5.0f) << k;
}
