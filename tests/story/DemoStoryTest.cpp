// The demo story as scripts/play starts it: advplayer with the content the build put beside it,
// headless, confirmed by scripted input, watched through its trace.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/io/File.h"
#include "support/TempFolder.h"

namespace {

struct PlayRun {
    int status = -1;
    std::vector<std::string> events;  // trace lines without their frame numbers
    std::string errors;

    bool Has(const std::string& event) const {
        for (const std::string& e : events) {
            if (e == event) return true;
        }
        return false;
    }
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& e : events) {
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        }
        return out;
    }
};

// Plays `frames` frames with a confirm every 20 frames, from the new game's label or `start`.
PlayRun Play(int frames, const std::string& start = "") {
    testsupport::TempFolder saves;
    testsupport::TempFolder work;
    std::string input;
    for (int f = 100; f < frames; f += 20)
        input += std::to_string(f) + " Ok\n";
    const std::string inputFile = work.Path() + "/input.txt";
    const std::string errFile = work.Path() + "/stderr.txt";
    EXPECT_TRUE(platform::File::WriteAllText(inputFile, input));
    const std::string command = std::string(ADV_BUILD_DIR) + "/advplayer --headless --frames " +
                                std::to_string(frames) + " --save-dir " + saves.Path() +
                                " --input " + inputFile + " --trace" +
                                (start.empty() ? "" : " --start " + start) + " 2>" + errFile;
    PlayRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    run.status = pclose(pipe);
    for (size_t at = 0; at < out.size();) {
        size_t lf = out.find('\n', at);
        if (lf == std::string::npos) lf = out.size();
        const std::string line = out.substr(at, lf - at);
        const size_t space = line.find(' ');
        if (space != std::string::npos) run.events.push_back(line.substr(space + 1));
        at = lf + 1;
    }
    platform::File::ReadAllText(errFile, run.errors);
    return run;
}

}  // namespace

TEST(DemoStory, ANewGameOpensThePrologueAndReachesItsChoice) {
    const PlayRun run = Play(1600);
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
        const PlayRun run = Play(1800, c.start);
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
