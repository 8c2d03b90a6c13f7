#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#include "SaveFolderFixture.h"

using CrashSafety = SaveFolderTest;

namespace {

constexpr size_t kBits = 500'000;

// Two versions of a large progress record (about 150 KB of text), told apart by their bits.
std::string VersionText(GlobalData& g, int version) {
    g.alreadyRead.assign(kBits, false);
    for (size_t i = version; i < g.alreadyRead.size(); i += 2)
        g.alreadyRead[i] = true;
    g.playerName = version == 0 ? "even" : "odd";
    return GlobalData::SaveDataText();
}

}  // namespace

TEST_F(CrashSafety, KillingTheWriterAlwaysLeavesAWholeFile) {
    const std::string versions[2] = {VersionText(*glb, 0), VersionText(*glb, 1)};
    ASSERT_GT(versions[0].size(), 100'000u);
    ASSERT_NE(versions[0], versions[1]);

    // Kill moments are spread over a few writes, whatever the speed of this build and disk.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(SaveDataIO::WriteText("glb", versions[i % 2]));
    const auto perWrite = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - start) /
                          6;
    std::mt19937 random(1234);
    std::uniform_int_distribution<long> delayMicros(0, std::max<long>(perWrite.count() * 4, 2000));

    int seen[2] = {0, 0};
    int killedMidWrite = 0;
    for (int round = 0; round < 80; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The writer: saves the two versions in turn until it is killed.
            for (int v = round % 2;; v ^= 1) {
                if (!SaveDataIO::WriteText("glb", versions[v])) _exit(3);
            }
        }
        usleep(static_cast<useconds_t>(delayMicros(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

        if (platform::File::Exists(Path("glb.tmp"))) ++killedMidWrite;
        const std::string text = Text("glb");
        ASSERT_TRUE(text == versions[0] || text == versions[1])
            << "round " << round << ": a file of " << text.size() << " bytes is neither version";
        ++seen[text == versions[0] ? 0 : 1];
    }
    // The kills landed while files were being written, and both versions made it to the disk.
    EXPECT_GT(killedMidWrite, 0);
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);

    // What the last kill left loads, and the next save cleans up the temporary file.
    Reset();
    EXPECT_EQ(GlobalData::ReadSaveData(), SaveDataIO::ReadResult::Loaded);
    EXPECT_EQ(GlobalData::AlreadyRead().size(), kBits);
    ASSERT_TRUE(GlobalData::WriteSaveData());
    EXPECT_FALSE(platform::File::Exists(Path("glb.tmp")));
}
