// The development screens as an author sees them: advplayer runs them headless and writes
// screenshots at fixed frames, which must match the reference pictures.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/CompiledStoryRun.h"
#include "support/PlayerRun.h"
#include "support/ScreenshotCheck.h"
#include "support/TempFolder.h"

namespace {

using testsupport::PlayerRun;

void ExpectLike(const std::string& file, const char* reference) {
    testsupport::ScreenshotCheck{.width = 1280}.Expect(file, reference);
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
