// Whole-program run through the in-game menu: advplayer plays a short scene headless with
// scripted input, saves it into a slot, reads on and loads the slot back.

#include <gtest/gtest.h>

#include <string>

#include "platform/io/File.h"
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

}  // namespace
