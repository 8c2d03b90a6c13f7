// The development screens as an author sees them: advplayer runs them headless and writes
// screenshots at fixed frames, which must match the reference pictures.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "support/CompiledStoryRun.h"
#include "support/ImageCompare.h"
#include "support/PlayerRun.h"
#include "support/TempFolder.h"

namespace {

using testsupport::PlayerRun;

// Quarter size, each pixel the mean of its 4x4 block, so that a glyph's antialiasing does not
// upset the comparison.
std::vector<uint8_t> Reduced(const platform::Texture& shot, int& w, int& h) {
    w = shot.Width() / 4;
    h = shot.Height() / 4;
    const std::vector<uint8_t>& p = shot.Pixels();
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 4; ++dy)
                    for (int dx = 0; dx < 4; ++dx)
                        sum +=
                            p[((static_cast<size_t>(y) * 4 + dy) * shot.Width() + x * 4 + dx) * 4 +
                              c];
                out[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<uint8_t>(sum / 16);
            }
    return out;
}

void ExpectLike(const std::string& file, const char* reference) {
    SCOPED_TRACE(reference);
    auto shot = platform::Texture::Load(file, true);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->Width(), 1280);
    int w = 0, h = 0;
    const std::vector<uint8_t> small = Reduced(*shot, w, h);
    const testsupport::ImageMatch m = testsupport::CompareWithReference(reference, w, h, small);
    EXPECT_TRUE(m.ok) << m.message;
}

TEST(DevtoolsScreenShots, TheViewerAfterReadyAndWhileAVoicePlays) {
    testsupport::TempFolder work;
    const PlayerRun run = PlayerRun::Play(
        {"--frames", "70", "--scene", "dev/PortraitChecker", "--screenshot-at",
         "20:" + (work / "ready.png"), "--screenshot-at", "66:" + (work / "voice.png")},
        "30 tap 245 140\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    ExpectLike(work / "ready.png", "devtools_viewer_ready");
    // The mouth open and the level graph at the bottom right with its bars.
    ExpectLike(work / "voice.png", "devtools_viewer_voice");
}

TEST(DevtoolsScreenShots, TheLabelPanel) {
    testsupport::TempFolder work;
    const PlayerRun run = PlayerRun::Play({"--frames", "345", "--dev", "--save-dir", work / "saves",
                                           "--screenshot-at", "340:" + (work / "labels.png")},
                                          "320 tap 380 688\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    ExpectLike(work / "labels.png", "devtools_label_panel");
}

class FlagListShot : public testsupport::CompiledStoryRun {
protected:
    void SetUp() override { Compile("flag_list.sks"); }
};

TEST_F(FlagListShot, ThirtyFiveValuesInTwoColumns) {
    testsupport::TempFolder work;
    const PlayerRun run =
        Play(90, "60 tap 1215 32\n", {"--dev", "--screenshot-at", "85:" + (work / "flags.png")});
    ASSERT_EQ(run.status, 0) << run.errors;
    ExpectLike(work / "flags.png", "devtools_flag_list");
}

}  // namespace
