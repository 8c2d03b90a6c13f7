// Whole-program runs through the in-game menu: advplayer plays a short scene headless with
// scripted input, saves it into a slot, reads on and loads the slot back; and CONTINUE on the
// title loads the newest slot.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/EnvironmentData.h"
#include "content/GlobalData.h"
#include "content/PlayingData.h"
#include "platform/io/File.h"
#include "platform/io/RgbImage.h"
#include "platform/io/StorageFolders.h"
#include "support/CompiledStoryRun.h"
#include "support/PlayerRun.h"

namespace {

using testsupport::PlayerRun;

class GameMenuRun : public testsupport::CompiledStoryRun {
protected:
    void SetUp() override { Compile("gamemenu_run.sks"); }
};

// Menu at the first line; Up, Up, Right reach SAVE; slot 0 is empty and saved at once; Cancel
// twice goes back through the in-game menu to the story, which reads on to the second line;
// Menu again, Up, Up, Right, Right reach LOAD; the newest slot is focused; Left picks Yes.
TEST_F(GameMenuRun, SaveInASlotReadOnAndLoadItBack) {
    const PlayerRun run = Play(600,
                               "40 Menu\n70 Up\n75 Up\n80 Right\n85 Ok\n"
                               "120 Ok\n150 Cancel\n190 Cancel\n"
                               "260 Ok\n280 Ok\n"
                               "300 Menu\n330 Up\n335 Up\n340 Right\n345 Right\n350 Ok\n"
                               "390 Ok\n410 Left\n420 Ok\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.FrameOf("menu ShowGameMenu 6"), 40);
    EXPECT_EQ(run.FrameOf("menu ShowSaveMenu 5"), 85);
    EXPECT_EQ(run.FrameOf("save open 0"), 86);
    EXPECT_EQ(run.FrameOf("save slot 0 position 1"), 121);
    EXPECT_EQ(run.FrameOf("menu ShowGameMenu 1"), 150);
    EXPECT_EQ(run.FrameOf("gamemenu leave"), 190);
    EXPECT_EQ(run.FrameOf("menu DismissAllMenu"), 190 + 45);
    EXPECT_GT(run.FrameOf("message 2 二つ目。"), 235);
    EXPECT_EQ(run.FrameOf("load open 0"), 351);
    EXPECT_EQ(run.FrameOf("slots dialog 0 保存したデータを読み込みます\\nよろしいですか？"), 390);
    EXPECT_EQ(run.FrameOf("load slot 0 position 1"), 420);
    const int64_t stop = run.FrameOf("fastforward stop target 1");
    EXPECT_GT(stop, 420);
    EXPECT_GT(run.FrameOf("fastforward start restore 1"), 420);
    std::string trace;
    for (const std::string& line : run.lines)
        trace += line + "\n";
    EXPECT_EQ(run.Count("message 1 一つ目。"), 2) << "the first line again, after the load\n"
                                                  << trace;
    EXPECT_TRUE(platform::File::Exists(saves / "ply"));
    EXPECT_TRUE(platform::File::Exists(saves / "ss00"));
}

// Two used slots written through the records as the game writes them: slot 1 at the first line,
// slot 3, saved later, at the second. The title (its logos skipped, as after a first start)
// shows at the Ok that skips its movie (frame 60); Down reaches CONTINUE, which opens the
// load menu on the newest slot; Ok asks, Left picks Yes, and the story comes back at the second
// line.
TEST_F(GameMenuRun, ContinueOnTheTitleLoadsTheNewestSlot) {
    {
        platform::StorageFolders::SetSaveRoot(saves.Path());
        EnvironmentData env;
        GlobalData glb;
        PlayingData ply;
        env.Init();
        glb.Init();
        ply.Init();
        auto slot = [](int position, const char* message, int64_t minutes) {
            PlayingSaveData data;
            data.screenShotImage = std::make_shared<platform::RgbImage>(64, 36);
            data.episodeText = "プロローグ";
            data.messageText = message;
            data.position = position;
            data.saveTime = 133540708200000000LL + minutes * 600000000LL;
            return data;
        };
        ASSERT_TRUE(PlayingData::SaveToSlot(1, slot(1, "一つ目。", 0)));
        ASSERT_TRUE(PlayingData::SaveToSlot(3, slot(2, "二つ目。", 5)));
        platform::StorageFolders::SetSaveRoot("");
    }
    ASSERT_TRUE(platform::File::WriteAllText(saves / "glb", R"({"firstStart":{"isOpen":true}})"));
    const PlayerRun run =
        PlayFromTitle(430, "20 Ok\n40 Ok\n60 Ok\n90 Down\n100 Ok\n140 Ok\n160 Left\n170 Ok\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::string trace;
    for (const std::string& line : run.lines)
        trace += line + "\n";
    EXPECT_EQ(run.FrameOf("title decide 1"), 100) << trace;
    EXPECT_EQ(run.FrameOf("menu ShowLoadMenu"), 100);
    EXPECT_EQ(run.FrameOf("load open 3"), 101) << "the newest slot is focused";
    EXPECT_EQ(run.FrameOf("load slot 3 position 2"), 170);
    EXPECT_GT(run.FrameOf("fastforward start restore 2"), 170);
    EXPECT_GT(run.FrameOf("message 2 二つ目。"), 170);
    EXPECT_FALSE(run.Has("message 1 一つ目。")) << "the story starts at the loaded line";
}

}  // namespace
