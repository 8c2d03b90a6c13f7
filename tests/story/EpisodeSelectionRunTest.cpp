// The episode selection in the whole program: from the title's GAME START (a player who has
// started before) into the common route's panel and on to the Prologue, checked through the
// trace.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/File.h"
#include "support/PlayerRun.h"
#include "support/TempFolder.h"

using testsupport::PlayerRun;

TEST(EpisodeSelectionRun, GameStartOpensTheSelectionAndItsFirstEntryStartsThePrologue) {
    testsupport::TempFolder saves;
    // A second launch: the logos and the title movie give way to Ok.
    ASSERT_TRUE(platform::File::WriteAllText(
        saves / "glb", R"({"firstStart": {"isOpen": true, "unread": false}})"));
    const std::string input =
        "20 Ok\n40 Ok\n60 Ok\n"  // the logos and the movie
        "80 Ok\n"                // GAME START
        "110 Right\n"            // into the common route's panel
        "125 Ok\n";              // the Prologue
    const PlayerRun run =
        PlayerRun::Play({"--save-dir", saves.Path(), "--trace", "--frames", "320"}, input);
    ASSERT_EQ(run.status, 0) << run.errors;
    // The archives are opened behind the loading dialog, and the start follows without a
    // second press.
    const std::vector<std::string> expected{
        "menu ShowTopMenu 0",         "menu ShowGameStartMenu 1", "episodes choice 1",
        "episodes choice 11",         "episodes decide 11",       "episodes loading False",
        "episodes start scene_00-01", "menu DismissAllMenu",      "start scene_00-01"};
    EXPECT_EQ(run.Events({"episodes", "start", "menu"}), expected)
        << ::testing::PrintToString(run.lines);
    // Opened by the screen itself: no sound; the move into the panel and the decide sound.
    EXPECT_LT(run.FrameOf("se Input"), run.FrameOf("se Decide"));
    EXPECT_GT(run.FrameOf("se Input"), run.FrameOf("episodes choice 1"));
    EXPECT_GT(run.FrameOf("message "), run.FrameOf("start scene_00-01"));
}
