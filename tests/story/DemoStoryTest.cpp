// The demo story as scripts/play starts it: advplayer with the content the build put beside it,
// headless, confirmed by scripted input, watched through its trace.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PlayerRun.h"
#include "support/TempFolder.h"

namespace {

using testsupport::PlayerRun;

// Plays `frames` frames with a confirm every 20 frames, from the new game's label or `start`.
PlayerRun Play(int frames, const std::string& start = "") {
    testsupport::TempFolder saves;
    std::string input;
    for (int f = 100; f < frames; f += 20)
        input += std::to_string(f) + " Ok\n";
    std::vector<std::string> arguments{"--frames", std::to_string(frames), "--save-dir",
                                       saves.Path(), "--trace"};
    if (!start.empty()) arguments.insert(arguments.end(), {"--start", start});
    return PlayerRun::Play(arguments, input);
}

}  // namespace

TEST(DemoStory, ANewGameOpensThePrologueAndReachesItsChoice) {
    const PlayerRun run = Play(1600);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_FALSE(run.events.empty());
    EXPECT_EQ(run.events.front(), "start scene_00-01") << run.errors;
    EXPECT_TRUE(run.Has("message 3 坂の上の空は、十年前と同じ色をしていた。"));
    // The heroine's default name stands in for the placeholder.
    EXPECT_TRUE(run.Has("message 12 [ナツメ先生] オルレンさん、ひとことお願いできる？"));
    EXPECT_TRUE(
        run.Has("choice show 2 | 今夜、ひとりで丘へ行ってみる -> scene_00-02 | "
                "まずはハルに相談してみる -> scene_00-03"))
        << ::testing::PrintToString(run.Starting("choice"));
    EXPECT_EQ(run.errors.find("Not Found"), std::string::npos) << run.errors;
}

TEST(DemoStory, BothBranchesOfThePrologueMeetAgainAndEndIt) {
    struct Case {
        const char* start;
        const char* jump;  // the jump on the stored choice after the memory
    };
    for (const Case& c :
         {Case{"scene_00-02", "jump scene_00-05 if prologue_hill == 1: taken"},
          Case{"scene_00-03", "jump scene_00-05 if prologue_hill == 1: not taken"}}) {
        SCOPED_TRACE(c.start);
        const PlayerRun run = Play(1800, c.start);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_TRUE(run.Has("jump scene_00-04"));
        EXPECT_TRUE(run.Has(c.jump)) << ::testing::PrintToString(run.Starting("jump"));
        EXPECT_TRUE(run.Has("jump scene_00-06"));
        // The prologue is cleared and opens chapter 1 before the story ends.
        EXPECT_EQ(run.Starting("set g_"),
                  (std::vector<std::string>{"set g_stillstart = 1", "set g_stillend = 1",
                                            "set g_clear = 0", "set g_open = 1"}));
        EXPECT_TRUE(run.Has("end"));
        EXPECT_EQ(run.errors.find("Not Found"), std::string::npos) << run.errors;
    }
}
