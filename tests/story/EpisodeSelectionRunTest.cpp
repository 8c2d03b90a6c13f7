// The episode selection in the whole program: from the title's GAME START (a player who has
// started before) into the common route's panel and on to the Prologue, checked through the
// trace.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/io/File.h"
#include "support/ContentServer.h"
#include "support/PlayerRun.h"
#include "support/ScreenshotCheck.h"
#include "support/TempFolder.h"

using testsupport::PlayerRun;

namespace {

// A player who has started before, with the episodes up to openUpTo open (and read), and
// those of `records` as given.
struct Record {
    int episode;
    bool open, complete, readed;
};
void SecondLaunch(const testsupport::TempFolder& saves, int openUpTo,
                  std::initializer_list<Record> records = {}) {
    auto flag = [](bool b) { return b ? "true" : "false"; };
    std::string episodes;
    for (int k = 0; k < 29; ++k) {
        Record r{k, k <= openUpTo, false, true};
        for (const Record& given : records) {
            if (given.episode == k) r = given;
        }
        episodes += std::string(k ? "," : "") + "{\"isOpen\": " + flag(r.open) +
                    ", \"complete\": " + flag(r.complete) + ", \"readed\": " + flag(r.readed) + "}";
    }
    ASSERT_TRUE(platform::File::WriteAllText(
        saves / "glb",
        R"({"firstStart": {"isOpen": true, "unread": false}, "episode": [)" + episodes + "]}"));
}

}  // namespace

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
    // The title's GAME START sounds; the selection, opened by the screen itself, makes no sound;
    // then the move into the panel and the decide sound.
    EXPECT_EQ(run.Events({"se"}), (std::vector<std::string>{"se Decide", "se Input", "se Decide"}));
    EXPECT_GT(run.FrameOf("se Input"), run.FrameOf("episodes choice 1"));
    EXPECT_GT(run.FrameOf("message "), run.FrameOf("start scene_00-01"));
}

TEST(EpisodeSelectionRun, AChapterTwoEpisodeAsksToDownloadFirstThenLoadsAndStarts) {
    testsupport::TempFolder saves;
    SecondLaunch(saves, 2);
    testsupport::ContentServer server(std::string(ADV_BUILD_DIR) + "/content-server");
    ASSERT_TRUE(server.Running());
    // GAME START, Right into the panel, Right twice to Chapter 2, Ok; then Ok answers each
    // dialog (its first button, yes, is selected) until the story runs. The list and the
    // archives come in real time while the headless frames run as fast as they can, so the run
    // ends at the story's start; 3,000 frames is only the bound (about 700 are used).
    std::string input = "20 Ok\n40 Ok\n60 Ok\n80 Ok\n110 Right\n125 Right\n140 Right\n155 Ok\n";
    for (int f = 250; f <= 3000; f += 30)
        input += std::to_string(f) + " Ok\n";
    const PlayerRun run = PlayerRun::Play({"--save-dir", saves.Path(), "--trace", "--frames",
                                           "3000", "--content-server", server.Url()},
                                          input, "start scene_02-01");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.Has("episodes decide 13"));
    EXPECT_TRUE(run.Has("episodes check scene_02-01"));
    EXPECT_LT(run.FrameOf("download prompt "), run.FrameOf("download result ok"));
    EXPECT_LT(run.FrameOf("download result ok"), run.FrameOf("episodes loading True"));
    EXPECT_LT(run.FrameOf("episodes loading True"), run.FrameOf("episodes start scene_02-01"));
    // One loading pass: the Oks that answer the dialogs decide nothing while one is open. (That
    // the start follows the loading dialog without a second press, the run from GAME START to
    // the Prologue shows.)
    EXPECT_EQ(run.Count("episodes loading True"), 1);
    EXPECT_TRUE(run.Has("start scene_02-01")) << ::testing::PrintToString(run.lines);
}

TEST(EpisodeSelectionRun, TheEndOfAnEpisodeComesBackWithItsGroupsButtonSelected) {
    testsupport::TempFolder saves;
    SecondLaunch(saves, 0);
    std::string input;
    for (int f = 60; f <= 600; f += 20)
        input += std::to_string(f) + " Ok\n";
    const PlayerRun run = PlayerRun::Play(
        {"--save-dir", saves.Path(), "--trace", "--frames", "700", "--start", "scene_00-06"},
        input);
    ASSERT_EQ(run.status, 0) << run.errors;
    const int64_t end = run.FrameOf(" end");
    ASSERT_GT(end, 0) << ::testing::PrintToString(run.lines);
    EXPECT_GT(run.FrameOf("menu ShowGameStartMenu 1"), end);
    EXPECT_GT(run.FrameOf("episodes choice 1"), run.FrameOf("menu ShowGameStartMenu 1"));
    EXPECT_EQ(run.errors.find("has no template"), std::string::npos);
}

TEST(EpisodeSelectionRun, ThePanelsAsTheyAreDrawn) {
    testsupport::TempFolder saves;
    // Chapter 1 open and new; Vardek's first episode cleared, his second locked.
    SecondLaunch(saves, 0, {{1, true, false, false}, {5, true, true, true}});
    const std::string input =
        "20 Ok\n40 Ok\n60 Ok\n80 Ok\n"
        "110 Down\n"             // Vardek
        "140 Down\n150 Right\n"  // Extra, into its panel
        "165 Right\n"            // the locked CommonExtra2 with its hint
        "195 Left\n205 Left\n"   // back to Extra
        "220 Down\n";            // the user name
    struct Shot {
        int frame;
        const char* name;
    };
    const Shot shots[] = {{100, "episodes_common"},
                          {130, "episodes_character"},
                          {185, "episodes_extras_hint"},
                          {245, "episodes_user_name"}};
    std::vector<std::string> arguments{"--save-dir", saves.Path(), "--trace", "--frames", "250"};
    testsupport::ScreenshotCheck::AddArguments(arguments, shots, saves.Path());
    const PlayerRun run = PlayerRun::Play(arguments, input);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> expected{
        "episodes choice 1",  "episodes choice 2",  "episodes choice 9", "episodes choice 20",
        "episodes choice 21", "episodes choice 20", "episodes choice 9", "episodes choice 10"};
    EXPECT_EQ(run.Events({"episodes"}), expected);
    testsupport::ScreenshotCheck{.blankTitleNotice = true}.ExpectAll(shots, saves.Path());
}

TEST(EpisodeSelectionRun, TheUserNameOpensTheNameEntryAndItComesBackToTheUserName) {
    testsupport::TempFolder saves;
    SecondLaunch(saves, 0);
    // GAME START; Down twice (past Extra: the characters and finales are hidden) to the user
    // name; Ok opens the name entry; once its fade has handed over the keys, Cancel on its
    // index leaves it for the selection.
    const std::string input =
        "20 Ok\n40 Ok\n60 Ok\n80 Ok\n"
        "110 Down\n120 Down\n135 Ok\n"
        "200 Cancel\n";
    const PlayerRun run =
        PlayerRun::Play({"--save-dir", saves.Path(), "--trace", "--frames", "260"}, input);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.Has("episodes username"));
    EXPECT_TRUE(run.Has("nameinput オルレン"));
    EXPECT_TRUE(run.Has("nameinput exit オルレン gamestart"))
        << ::testing::PrintToString(run.lines);
    EXPECT_GE(run.FrameOf("menu ShowGameStartMenu 10"), run.FrameOf("nameinput exit"));
    // Selected by the player before, and by the screen when it comes back.
    EXPECT_EQ(run.Count("episodes choice 10"), 2);
    EXPECT_EQ(run.Count("se Cancel"), 1);
}
