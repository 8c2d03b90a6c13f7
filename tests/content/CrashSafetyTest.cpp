#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "SaveFolderFixture.h"

using CrashSafety = SaveFolderTest;

namespace {

constexpr size_t kBits = 500'000;

// Two versions of a large progress record (about 150 KB of text), told apart by their bits.
void SetVersion(GlobalData& g, int version) {
    g.alreadyRead.assign(kBits, false);
    for (size_t i = version; i < g.alreadyRead.size(); i += 2)
        g.alreadyRead[i] = true;
    g.playerName = version == 0 ? "even" : "odd";
}

}  // namespace

TEST_F(CrashSafety, KillingTheWriterAlwaysLeavesAWholeFile) {
    SetVersion(*glb, 0);
    ASSERT_TRUE(GlobalData::WriteSaveData());
    const std::string versionA = Text("glb");
    SetVersion(*glb, 1);
    ASSERT_TRUE(GlobalData::WriteSaveData());
    const std::string versionB = Text("glb");
    ASSERT_GT(versionA.size(), 100'000u);

    std::mt19937 random(1234);
    std::uniform_int_distribution<int> delayMicros(200, 30'000);
    int seenA = 0;
    int seenB = 0;
    int killedMidWrite = 0;
    for (int round = 0; round < 80; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The writer: saves the two versions in turn until it is killed.
            for (int v = round % 2;; v ^= 1) {
                SetVersion(*glb, v);
                if (!GlobalData::WriteSaveData()) _exit(3);
            }
        }
        usleep(static_cast<useconds_t>(delayMicros(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

        if (platform::File::Exists(Path("glb.tmp"))) ++killedMidWrite;
        const std::string text = Text("glb");
        ASSERT_TRUE(text == versionA || text == versionB)
            << "round " << round << ": a file of " << text.size() << " bytes is neither version";
        (text == versionA ? seenA : seenB)++;
    }
    // The kills landed while files were being written, and both versions made it to the disk.
    EXPECT_GT(killedMidWrite, 0);
    EXPECT_GT(seenA, 0);
    EXPECT_GT(seenB, 0);

    // What the last kill left loads, and the next save cleans up the temporary file.
    Reset();
    EXPECT_EQ(GlobalData::ReadSaveData(), SaveDataIO::ReadResult::Loaded);
    EXPECT_EQ(GlobalData::AlreadyRead().size(), kBits);
    ASSERT_TRUE(GlobalData::WriteSaveData());
    EXPECT_FALSE(platform::File::Exists(Path("glb.tmp")));
}
