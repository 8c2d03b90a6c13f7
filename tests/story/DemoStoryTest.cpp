// The demo story as scripts/play starts it: advplayer with the content the build put beside it,
// headless, confirmed by scripted input, watched through its trace.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/PlayerRun.h"
#include "support/TempFolder.h"

namespace {

using testsupport::PlayerRun;

// Plays `frames` frames with a confirm every 20 frames from frame 100 on, started at once at
// `start`, or, without one, from the logos and the title as a player starts the game. Saves go
// to `saveDir` (a fresh folder when empty). A story started at once also gets a Load between
// the confirms: it leaves the prologue's name entry with the name unchanged (a confirm there
// only opens a page), and in the story, with no quick save, it does nothing.
PlayerRun Play(int frames, const std::string& start, const std::string& saveDir = "") {
    testsupport::TempFolder fresh;
    std::string input;
    for (int f = 100; f < frames; f += 20) {
        input += std::to_string(f) + " Ok\n";
        if (!start.empty()) input += std::to_string(f + 10) + " Load\n";
    }
    std::vector<std::string> arguments{"--frames", std::to_string(frames), "--save-dir",
                                       saveDir.empty() ? fresh.Path() : saveDir, "--trace"};
    if (!start.empty()) arguments.insert(arguments.end(), {"--start", start});
    return PlayerRun::Play(arguments, input);
}

}  // namespace

TEST(DemoStory, TheLogosAndTheTitleComeFirstAndOkStartsThePrologue) {
    testsupport::TempFolder saves;
    // First launch: both logos in full, the whole title movie (Ok does nothing yet), the theme,
    // the title; Ok there is the first GAME START, and a later Ok taps its help picture away.
    const PlayerRun first = Play(1500, "", saves.Path());
    ASSERT_EQ(first.status, 0) << first.errors;
    const std::vector<std::string> expected{"startup create",
                                            "startup scene adv_main",
                                            "startup scene SampleScene",
                                            "startup scene menu",
                                            "startup logo logo_studio",
                                            "startup logo logo_engine",
                                            "startup movie mv_03-タイトルムービー",
                                            "startup theme bgm_01-メインテーマ",
                                            "menu ShowTopMenu 0",
                                            "startup title",
                                            "startup gamestart scene_00-01",
                                            "menu DismissAllMenu",
                                            "start scene_00-01"};
    EXPECT_EQ(first.Events({"startup", "menu", "start"}), expected);
    EXPECT_EQ(first.FrameOf("startup logo logo_engine") - first.FrameOf("startup logo logo_studio"),
              240);
    EXPECT_GT(first.FrameOf("startup title") - first.FrameOf("startup movie"), 100);
    // A later launch: Ok ends each logo and cuts the title movie; GAME START then opens the
    // episode selection on its common route (where the next Oks go on to the Prologue).
    const PlayerRun later = Play(300, "", saves.Path());
    ASSERT_EQ(later.status, 0) << later.errors;
    EXPECT_EQ(later.Count("startup logo skipped"), 2);
    EXPECT_LT(later.FrameOf("startup title"), 200);
    EXPECT_TRUE(later.Has("menu ShowGameStartMenu 1"));
    EXPECT_FALSE(later.Has("startup gamestart scene_00-01"));
}

TEST(DemoStory, ANewGameOpensThePrologueAndReachesItsChoice) {
    const PlayerRun run = Play(1500, "scene_00-01");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_FALSE(run.Events({"start"}).empty());
    EXPECT_EQ(run.Events({"start"}).front(), "start scene_00-01") << run.errors;
    EXPECT_TRUE(run.Has("message 3 坂の上の空は、十年前と同じ色をしていた。"));
    // The heroine's default name stands in for the placeholder.
    EXPECT_TRUE(run.Has("message 12 [ナツメ先生] オルレンさん、ひとことお願いできる？"));
    EXPECT_TRUE(
        run.Has("choice show 2 | 今夜、ひとりで丘へ行ってみる -> scene_00-02 | "
                "まずはハルに相談してみる -> scene_00-03"))
        << ::testing::PrintToString(run.Starting("choice"));
    EXPECT_EQ(run.errors.find("Not Found"), std::string::npos) << run.errors;
}

TEST(DemoStory, QuickLoadAsksThroughTheDialogAndYesRestoresTheSavedText) {
    // Quick save on the second text, read on, press Load, move to Yes and confirm.
    testsupport::TempFolder saves;
    const std::string input =
        "100 Ok\n120 Ok\n140 Ok\n160 Save\n180 Ok\n200 Ok\n220 Ok\n240 Ok\n"
        "260 Load\n280 Left\n300 Ok\n";
    const PlayerRun run = PlayerRun::Play({"--frames", "480", "--save-dir", saves.Path(), "--trace",
                                           "--start", "scene_00-01", "--clock", "2026-12-27T10:15"},
                                          input);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> expected{
        "dialog 1 yesno クイックロードしても\\nよろしいですか？",
        "se Input",  // No, selected by the dialog
        "se Input",  // Yes, by the player
        "dialog 1 yes",
        "se Decide",
        "fastforward start restore 4",
        "fastforward stop target 4"};
    const std::vector<std::string> events = run.Events({"dialog 1", "se", "fastforward"});
    ASSERT_GE(events.size(), expected.size()) << ::testing::PrintToString(events);
    EXPECT_EQ(
        std::vector<std::string>(events.end() - static_cast<long>(expected.size()), events.end()),
        expected);
    EXPECT_GT(run.FrameOf("fastforward start restore"), 300) << "after the answer at 300";
    // The story goes on at the saved text.
    EXPECT_GT(run.Count("message 4 "), 1);
}

namespace {

// Plays one branch of the prologue's choice from its label, with a confirm every 20 frames, a
// little past the prologue's end: the branch meets the other in the memory, the stored choice
// decides the jump after it, and the prologue ends. `jump` is that jump's trace line.
void PlayBranchToTheEnd(const char* start, int frames, const char* jump) {
    const PlayerRun run = Play(frames, start);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.Has("jump scene_00-04"));
    EXPECT_TRUE(run.Has(jump)) << ::testing::PrintToString(run.Starting("jump"));
    EXPECT_TRUE(run.Has("jump scene_00-06"));
    // The prologue is cleared and opens chapter 1 before the story ends.
    std::vector<std::string> flags = run.Starting("set g_");
    flags.resize(std::min<size_t>(flags.size(), 4));
    EXPECT_EQ(flags, (std::vector<std::string>{"set g_stillstart = 1", "set g_stillend = 1",
                                               "set g_clear = 0", "set g_open = 1"}));
    EXPECT_TRUE(run.Has("end")) << "the prologue did not end within " << frames << " frames";
    EXPECT_EQ(run.errors.find("Not Found"), std::string::npos) << run.errors;
}

}  // namespace

// The story ends near frame 1180.
TEST(DemoStory, TheHillBranchOfThePrologueMeetsTheOtherAndEndsIt) {
    PlayBranchToTheEnd("scene_00-02", 1400, "jump scene_00-05 if prologue_hill == 1: taken");
}

// Ok alone answers the phone's passcode pad wrong twice on this branch, which then goes on
// without the old phone's mail; the story ends near frame 1680.
TEST(DemoStory, TheTellHaruBranchOfThePrologueMeetsTheOtherAndEndsIt) {
    PlayBranchToTheEnd("scene_00-03", 1900, "jump scene_00-05 if prologue_hill == 1: not taken");
}
