// The in-game, save and load menus as a player sees them over a short story: advplayer plays it
// headless with scripted input and writes screenshots at fixed frames, which must match the
// reference pictures. Twelve slots are saved beforehand, with their own thumbnails and times.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/PlayingData.h"
#include "platform/io/RgbImage.h"
#include "platform/io/StorageFolders.h"
#include "support/CompiledStoryRun.h"
#include "support/PlayerRun.h"
#include "support/ScreenshotCheck.h"

namespace {

using testsupport::PlayerRun;

class GameMenuScreenShots : public testsupport::CompiledStoryRun {
protected:
    void SetUp() override {
        Compile("gamemenu_run.sks");
        // Twelve used slots written as a save writes them, each thumbnail in its own colour.
        PlayingData ply;
        ply.Init();
        platform::StorageFolders::SetSaveRoot(saves.Path());
        for (int i = 0; i < 12; ++i) {
            PlayingSaveData& slot = PlayingData::SaveDatas()[static_cast<size_t>(i)];
            auto image = std::make_shared<platform::RgbImage>(320, 180);
            for (int y = 0; y < 180; ++y) {
                for (int x = 0; x < 320; ++x) {
                    uint8_t* px = image->Pixel(x, y);
                    px[0] = static_cast<uint8_t>(40 + i * 17);
                    px[1] = static_cast<uint8_t>(y < 90 ? 160 : 60);
                    px[2] = static_cast<uint8_t>(200 - i * 12);
                }
            }
            slot.screenShotImage = image;
            slot.episodeText = "第" + std::to_string(i + 1) + "話";
            slot.messageText = "坂の上の空は、十年前と同じ色をしていた。" + std::to_string(i + 1);
            // 2024-03-05 00:07 UTC, then one hour later for each slot.
            slot.saveTime = 133540708200000000LL + static_cast<int64_t>(i) * 36000000000LL;
            slot.position = 1;
        }
        ASSERT_TRUE(PlayingData::WriteAllSaveData());
        // The slots' dates are shown in local time: the run's zone is fixed.
        setenv("TZ", "UTC", 1);
    }
    void TearDown() override { unsetenv("TZ"); }
};

TEST_F(GameMenuScreenShots, TheMenuItsConfirmationTheSaveGridAndTheLoadPanel) {
    struct Shot {
        int frame;
        const char* name;
    };
    const std::vector<Shot> shots{{70, "gamemenu_summary"},
                                  {110, "gamemenu_confirm_top"},
                                  {180, "savemenu_12_used"},
                                  {240, "loadmenu_panel"}};
    std::vector<std::string> extra{"--clock", "2024-03-05T09:07"};
    testsupport::ScreenshotCheck::AddArguments(extra, shots, saves.Path());
    // Menu on the first line (BACK focused); Right twice to TOP and its question; Cancel back
    // to TOP; Up, Up, Left to SAVE, whose grid focuses the first empty slot (12); Cancel; Right
    // to LOAD, which focuses the newest slot (11).
    const PlayerRun run = Play(245,
                               "40 Menu\n80 Right\n85 Right\n90 Ok\n"
                               "120 Cancel\n130 Up\n135 Up\n140 Left\n145 Ok\n"
                               "190 Cancel\n210 Right\n215 Ok\n",
                               extra);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.Has("save open 12"));
    EXPECT_TRUE(run.Has("load open 11"));
    testsupport::ScreenshotCheck{}.ExpectAll(shots, saves.Path());
}

}  // namespace
