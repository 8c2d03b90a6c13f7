// Whole-program runs: advplayer plays a compiled story headless with scripted input, and the
// trace it prints tells what it showed and decided.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "content/GlobalData.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "support/CompiledStoryRun.h"
#include "support/PlayerRun.h"

namespace {

const std::filesystem::path kScripts = std::filesystem::path(ADV_TEST_FIXTURES) / "scripts";

using testsupport::PlayerRun;

class StoryRun : public testsupport::CompiledStoryRun {
protected:
    void SetUp() override { Compile("story_run.sks"); }
};

}  // namespace

TEST_F(StoryRun, ScriptedInputReadsTheStoryThroughItsBranchToTheEnd) {
    std::string input;
    ASSERT_TRUE(platform::File::ReadAllText(kScripts / "story_run.input", input));
    const PlayerRun run = Play(360, input);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> expected{
        "message 1 朝が来た。",
        "message 2 [ヴァルデク] おはよう、オルレン。",
        "set route = 2",
        "jump scene_00-03 if route == 2: taken",
        "message 4 [レンノ] こっちだ、オルレン。",
        "set g_prologue_readed = 0",
        "message 5 おわり。",
        "jump end",
        "end",
    };
    EXPECT_EQ(run.Events({"message", "set", "jump", "end"}), expected) << run.errors;
    // The story starts within a few frames of the run (start-up reads the tables and loads
    // the scenes first); each message then waits for its Ok.
    EXPECT_GE(run.FrameOf("message 1 "), 1);
    EXPECT_LE(run.FrameOf("message 1 "), 12);
    EXPECT_EQ(run.FrameOf("message 2 "), 60);
    EXPECT_EQ(run.FrameOf("message 4 "), 120);
    EXPECT_EQ(run.FrameOf("message 5 "), 180);
    EXPECT_EQ(run.FrameOf(" end"), 240);
    // Once the black fade of the end is over, the title plays again behind the menus.
    EXPECT_GT(run.FrameOf("startup theme"), run.FrameOf(" end")) << run.errors;

    // The progress file was written by the flag, after the texts before it had been read.
    platform::StorageFolders::SetSaveRoot(saves.Path());
    GlobalData glb;
    glb.Init();
    ASSERT_EQ(GlobalData::ReadSaveData(), SaveDataIO::ReadResult::Loaded);
    platform::StorageFolders::SetSaveRoot("");
    const std::vector<bool>& read = GlobalData::AlreadyRead();
    ASSERT_GE(read.size(), 6u);
    EXPECT_TRUE(read[1]);
    EXPECT_TRUE(read[2]);
    EXPECT_FALSE(read[3]);
    EXPECT_TRUE(read[4]);
    EXPECT_TRUE(GlobalData::Episode()[0].readed);
}

TEST_F(StoryRun, WithoutInputTheFirstMessageWaits) {
    const PlayerRun run = Play(200, "");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.Events({"message", "end"}), std::vector<std::string>{"message 1 朝が来た。"});
}

TEST_F(StoryRun, TheStoryStartsAtTheLabelAsked) {
    const PlayerRun run = Play(90, "40 Ok\n", {"--start", "scene_00-03"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> expected{"message 4 [レンノ] こっちだ、オルレン。",
                                            "set g_prologue_readed = 0", "message 5 おわり。"};
    EXPECT_EQ(run.Events({"message", "set"}), expected);
    const PlayerRun unknown = Play(10, "", {"--start", "scene_99-99"});
    EXPECT_NE(unknown.status, 0);
    EXPECT_NE(unknown.errors.find("scene_99-99"), std::string::npos) << unknown.errors;
}

TEST_F(StoryRun, QuickSaveAndLoadButtons) {
    // Load before any quick save is refused; Save while a message waits records it; Load then
    // asks first.
    const PlayerRun run = Play(120, "30 Load\n60 Save\n70 Ok\n90 Load\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> expected{
        "se NG",
        "dialog 0 ok クイックセーブしました",
        "se Input",  // the dialog's own first selection
        "dialog 0 yes",
        "se Decide",
        "dialog 1 yesno クイックロードしても\\nよろしいですか？",
        "se Input"};
    EXPECT_EQ(run.Events({"se", "dialog"}), expected);
    EXPECT_EQ(run.FrameOf("se NG"), 30);
}

namespace {

class NoWaitRun : public testsupport::CompiledStoryRun {
protected:
    void SetUp() override { Compile("no_wait_loop.sks"); }
};

}  // namespace

TEST_F(NoWaitRun, ALoopWithoutAWaitEndsTheScenarioAndTheRunExitsCleanly) {
    const PlayerRun run = Play(120, "", {"--start", "a"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string reason = "no wait in 100000 commands";
    EXPECT_NE(run.errors.find(reason), std::string::npos) << run.errors;
    const std::vector<std::string> expected{
        "error AdvMain2.Next: " + reason + "; the scenario ends", "end"};
    EXPECT_EQ(run.Events({"error", "end"}), expected);
    // The trace stops with the loop: one line per command and one per stored value.
    EXPECT_EQ(run.Count("set n = 1"), 50000);
}

// A headless run without a frame limit plays until it is told to stop: SIGTERM or SIGINT ends
// it cleanly (exit status 0) at the end of the frame in progress.
TEST_F(StoryRun, StopSignalsEndARunWithoutAFrameLimit) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        const std::string player = std::string(ADV_BUILD_DIR) + "/advplayer";
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(player.c_str(), player.c_str(), "--headless", "--content", content.Path().c_str(),
                  "--save-dir", saves.Path().c_str(), "--trace", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        // Signal once the program has taken the signal over (its handler shows in /proc).
        const unsigned long long bit = 1ull << (signal - 1);
        bool caught = false;
        for (int i = 0; i < 1000 && !caught; ++i) {
            std::string status;
            platform::File::ReadAllText("/proc/" + std::to_string(pid) + "/status", status);
            const size_t at = status.find("SigCgt:");
            caught = at != std::string::npos &&
                     (std::stoull(status.substr(at + 7), nullptr, 16) & bit) != 0;
            if (!caught) usleep(10000);
        }
        EXPECT_TRUE(caught);
        usleep(300000);  // into the frame loop, on most runs; before it the run ends as well
        kill(pid, signal);
        int status = 0;
        pid_t done = 0;
        for (int i = 0; i < 1000 && done == 0; ++i) {
            done = waitpid(pid, &status, WNOHANG);
            if (done == 0) usleep(10000);
        }
        if (done == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "still running 10 s after the signal";
        }
        // What was traced before the signal is all there: the output was flushed on the way out.
        std::string seen;
        char buffer[4096];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
            seen.append(buffer, static_cast<size_t>(n));
        close(out[0]);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_NE(seen.find("0 startup create"), std::string::npos) << seen;
    }
}
