// Chapter-2 starts as a player meets them: advplayer headless with --start at a chapter-2 label
// against the project's own content server.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/io/File.h"
#include "support/ContentServer.h"
#include "support/PlayerRun.h"
#include "support/TempFolder.h"

namespace {

using testsupport::ContentServer;
using testsupport::PlayerRun;
using testsupport::TempFolder;

const std::string kServer = std::string(ADV_BUILD_DIR) + "/content-server";
const std::string kArchives = kServer + "/velmora/android";

// Ok every 30 frames: it answers whatever dialog waits (its first button is selected), and once
// the story runs it reads on.
std::string Oks(int from, int to) {
    std::string input;
    for (int f = from; f <= to; f += 30)
        input += std::to_string(f) + " Ok\n";
    return input;
}

std::vector<std::string> Archives() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(kArchives))
        if (e.path().extension() == ".zip") names.push_back(e.path().filename().string());
    return names;
}

std::string Bytes(const std::string& path) {
    std::string text;
    platform::File::ReadAllText(path, text);
    return text;
}

// The list and the archives come in real time while headless frames run as fast as they can,
// so how many frames a check or a download takes depends on the machine's load. The run ends
// at the line `until` instead; 3,000 frames is only the bound for a run that never gets there
// (about 1,000 are used when the archives are downloaded).
PlayerRun Start(const std::string& saves, const std::string& server, std::string_view until) {
    constexpr int kFrames = 3000;
    return PlayerRun::Play({"--frames", std::to_string(kFrames), "--trace", "--save-dir", saves,
                            "--content-server", server, "--start", "scene_02-01"},
                           Oks(150, kFrames), until);
}

// The events of the run that begin with one of the prefixes, in order.
std::vector<std::string> Steps(const PlayerRun& run) {
    std::vector<std::string> out;
    for (const std::string& e : run.events) {
        for (const char* p :
             {"smpdialog open", "download list", "download prompt", "download start",
              "download result", "download offline", "start scene_02-01"}) {
            if (e.rfind(p, 0) == 0) out.push_back(e);
        }
    }
    return out;
}

TEST(DownloadRun, AChapterTwoStartDownloadsThenGoesOnAndLaterPlaysOffline) {
    TempFolder work;
    const std::string saves = work / "saves";
    ContentServer server(kServer);
    ASSERT_TRUE(server.Running());
    const PlayerRun first = Start(saves, server.Url(), " message ");
    ASSERT_EQ(first.status, 0) << first.errors;
    const auto steps = Steps(first);
    ASSERT_GE(steps.size(), 8u) << first.errors;
    EXPECT_EQ(steps[0], "smpdialog open 1");
    EXPECT_EQ(steps[1], "download list fetched 10");
    EXPECT_EQ(steps[2], "smpdialog open 3");
    EXPECT_EQ(steps[3].rfind("download prompt ", 0), 0u);
    EXPECT_EQ(steps[4], "smpdialog open 4");
    EXPECT_EQ(steps[5].rfind("download start 10 ", 0), 0u);
    EXPECT_EQ(steps[6], "download result ok 10");
    EXPECT_EQ(steps[7], "smpdialog open 6");
    EXPECT_EQ(steps.back(), "start scene_02-01");
    EXPECT_EQ(first.Count("download progress "), 10) << "progress by tenths";
    EXPECT_EQ(first.Count("download verified "), 10);
    EXPECT_GE(first.FrameOf(" message "), first.FrameOf("start scene_02-01")) << "the story reads";
    EXPECT_EQ(first.errors.find("Not Found"), std::string::npos) << "its pictures are there";
    for (const std::string& name : Archives()) {
        EXPECT_TRUE(Bytes(saves + "/downloads/" + name) == Bytes(kArchives + "/" + name)) << name;
        EXPECT_FALSE(platform::File::Exists(saves + "/downloads/" + name + ".part")) << name;
    }
    EXPECT_NE(Bytes(saves + "/glb").find("ch2_voice.zip"), std::string::npos);

    // A second start checks and goes ahead without asking.
    const PlayerRun second = Start(saves, server.Url(), "start scene_02-01");
    ASSERT_EQ(second.status, 0) << second.errors;
    EXPECT_TRUE(second.Has("start scene_02-01")) << second.errors;
    EXPECT_EQ(second.Count("download prompt"), 0);
    EXPECT_EQ(second.Count("download start"), 0);

    // With the server gone the files on the device are enough.
    const std::string url = server.Url();
    server.Stop();
    const PlayerRun offline = Start(saves, url, "start scene_02-01");
    ASSERT_EQ(offline.status, 0) << offline.errors;
    const auto off = Steps(offline);
    ASSERT_GE(off.size(), 3u);
    EXPECT_EQ(off[1].rfind("download list failed ", 0), 0u);
    EXPECT_EQ(off[2], "download offline");
    EXPECT_EQ(off.back(), "start scene_02-01");
}

TEST(DownloadRun, WithoutTheServerOrTheFilesTheStartWaitsAtTheRetryDialogAndCancelGivesTheTitle) {
    TempFolder work;
    const PlayerRun run =
        PlayerRun::Play({"--frames", "300", "--trace", "--save-dir", work / "saves",
                         "--content-server", "http://127.0.0.1:1", "--start", "scene_02-01"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.Count("download list failed "), 1);
    EXPECT_FALSE(run.Has("download offline"));
    EXPECT_TRUE(run.Has("smpdialog open 2")) << "the retry dialog";
    EXPECT_FALSE(run.Has("start scene_02-01"));

    // Its second button, Cancel, gives the title instead of the story.
    const PlayerRun cancelled =
        PlayerRun::Play({"--frames", "300", "--trace", "--save-dir", work / "saves",
                         "--content-server", "http://127.0.0.1:1", "--start", "scene_02-01"},
                        "150 Left\n170 Ok\n");
    ASSERT_EQ(cancelled.status, 0) << cancelled.errors;
    EXPECT_TRUE(cancelled.Has("smpdialog close 2 No"));
    EXPECT_TRUE(cancelled.Has("download cancelled"));
    EXPECT_GT(cancelled.FrameOf("startup title"), cancelled.FrameOf("download cancelled"));
    EXPECT_FALSE(cancelled.Has("start scene_02-01"));
}

// Runs advplayer until the first archive's .part file has bytes, then kills it.
TEST(DownloadRun, AKilledTransferNeverLeavesAHalfArchiveUnderItsName) {
    TempFolder work;
    const std::string downloads = work / "saves/downloads";
    ASSERT_TRUE(platform::File::MakeFolder(downloads));
    const std::string old = "an archive the player had before";
    ASSERT_TRUE(platform::File::WriteAllText(downloads + "/ch2_bg.zip", old));
    ContentServer server(kServer, {"/velmora/android/ch2_bg.zip=slow:50000"});
    ASSERT_TRUE(server.Running());
    const std::string input = work / "input.txt";
    ASSERT_TRUE(platform::File::WriteAllText(input, Oks(150, 100000)));

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LP_NO_RAST", "1", 1);  // no picture is looked at (see PlayerRun)
        const std::string program = std::string(ADV_BUILD_DIR) + "/advplayer";
        const std::string saves = work / "saves";
        const std::string url = server.Url();
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl(program.c_str(), program.c_str(), "--headless", "--frames", "100000000", "--save-dir",
              saves.c_str(), "--content-server", url.c_str(), "--start", "scene_02-01", "--input",
              input.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string part = downloads + "/ch2_bg.zip.part";
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (platform::File::Length(part) < 10000 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_GE(platform::File::Length(part), 10000) << "the transfer never started";
    EXPECT_LT(platform::File::Length(part), platform::File::Length(kArchives + "/ch2_bg.zip"));
    EXPECT_EQ(Bytes(downloads + "/ch2_bg.zip"), old) << "the old archive is as it was";

    // The next start clears the leftover and brings the archive whole.
    server.Stop();
    ContentServer again(kServer);
    const PlayerRun run = Start(work / "saves", again.Url(), "start scene_02-01");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.Has("download result ok 10")) << run.errors;
    EXPECT_FALSE(platform::File::Exists(part));
    EXPECT_TRUE(Bytes(downloads + "/ch2_bg.zip") == Bytes(kArchives + "/ch2_bg.zip"));
}

}  // namespace
