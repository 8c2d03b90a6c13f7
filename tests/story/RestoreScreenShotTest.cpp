// A quick load puts the screen back as playing forward left it: advplayer plays the demo
// prologue headless into the classroom, quick-saves at one of the teacher's lines, reads on,
// quick-loads, and the restored screen is compared with the one that playing forward showed at
// the same line, the same number of frames after it came. Two runs: a short one finds the
// frame of the line, the second plays forward, saves, loads and takes both pictures.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/AssetBundleManager.h"
#include "platform/io/File.h"
#include "platform/render/Texture.h"
#include "support/MediaFixtures.h"
#include "support/PlayerRun.h"
#include "support/TempFolder.h"

namespace {

using testsupport::PlayerRun;

const std::string kContent = std::string(ADV_BUILD_DIR) + "/content";
// The teacher's third line, a few lines into the classroom (the place caption has gone).
constexpr const char* kTarget = "席は窓ぎわのいちばん後ろね";

// The frame of the n-th trace line (from 1) that holds the text, or -1.
int64_t NthFrame(const PlayerRun& run, const std::string& text, int n) {
    for (const std::string& line : run.lines) {
        if (line.find(text) != std::string::npos && --n == 0) return std::stoll(line);
    }
    return -1;
}

std::string Presses(int64_t from, int64_t step, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += std::to_string(from + step * i) + " Ok\n";
    return out;
}

// Forward play presses Ok this often: each press ends a line's reveal or reads it.
constexpr int64_t kStep = 40;
// The restored line comes back this many frames after the Load press, give or take: the
// answer 40 frames after it, the black fade of 60, the restore, the classroom's own fade-in of
// 60 under the mask, the fade back in of 60 (223 frames when this was written).
constexpr int64_t kBackEarliest = 200, kBackLatest = 245;

}  // namespace

TEST(RestoreScreenShot, AQuickLoadShowsTheClassroomAsPlayingForwardDid) {
    ASSERT_TRUE(platform::File::Exists(kContent + "/" + AssetBundleManager::ListFileName))
        << "no demo content in " << kContent << " (scripts/build makes it)";
    testsupport::TempFolder work;
    // Each run starts from the same saves: the already-read colour off, so that the read line
    // looks as it did the first time, and nothing read yet.
    int runs = 0;
    auto play = [&](int64_t frames, const std::string& input,
                    const std::vector<std::string>& more = {}) {
        const std::string saves = work / ("saves" + std::to_string(++runs));
        std::filesystem::create_directories(saves);
        testsupport::MediaFixtures::WriteText(saves + "/env",
                                              R"({"optionSystemData":{"clorChange":false}})");
        std::vector<std::string> args{"--content", kContent,   "--save-dir",
                                      saves,       "--start",  "scene_00-01",
                                      "--trace",   "--frames", std::to_string(frames)};
        args.insert(args.end(), more.begin(), more.end());
        return PlayerRun::Play(args, input);
    };

    // Forward, far enough to meet the line.
    const PlayerRun probe = play(1000, Presses(100, kStep, 23));
    ASSERT_EQ(probe.status, 0) << probe.errors;
    const int64_t target = NthFrame(probe, kTarget, 1);
    ASSERT_GT(target, 0) << ::testing::PrintToString(probe.Events({"message"}));
    // Presses up to the line, then a quick save 150 frames into it, its dialog closed, two
    // more lines read, and a quick load answered yes (No is selected first).
    const int64_t save = target + 150;
    std::string input;
    for (int64_t f = 100; f <= target; f += kStep)
        input += std::to_string(f) + " Ok\n";
    input += std::to_string(save) + " Save\n" + std::to_string(save + 20) + " Ok\n";
    input += Presses(save + 100, 100, 4);
    const int64_t load = save + 500;
    input += std::to_string(load) + " Load\n" + std::to_string(load + 20) + " Left\n" +
             std::to_string(load + 40) + " Ok\n";
    // Pictures 140 frames after the line came: one of forward play, and one for each frame at
    // which the restored line may come back (the trace then tells which one counts).
    const int64_t after = 140;
    std::vector<std::string> shots{"--screenshot-at",
                                   std::to_string(target + after) + ":" + (work / "forward.png")};
    for (int64_t k = kBackEarliest; k <= kBackLatest; ++k) {
        shots.insert(shots.end(),
                     {"--screenshot-at", std::to_string(load + k + after) + ":" +
                                             (work / ("restored" + std::to_string(k) + ".png"))});
    }
    const PlayerRun restored = play(load + kBackLatest + after + 2, input, shots);
    ASSERT_EQ(restored.status, 0) << restored.errors;
    ASSERT_GE(restored.FrameOf("fastforward stop target"), 0)
        << ::testing::PrintToString(restored.Events({"dialog", "fastforward", "message"}));
    ASSERT_EQ(NthFrame(restored, kTarget, 1), target)
        << "the same forward play: " << ::testing::PrintToString(restored.Events({"message"}));
    const int64_t back = NthFrame(restored, kTarget, 2);
    ASSERT_GE(back - load, kBackEarliest)
        << ::testing::PrintToString(restored.Starting("fastforward"));
    ASSERT_LE(back - load, kBackLatest)
        << ::testing::PrintToString(restored.Starting("fastforward"));
    // Nothing else was shown before the picture.
    for (const std::string& line : restored.lines) {
        if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
        const int64_t frame = std::stoll(line);
        if (frame > back && frame <= back + after) {
            EXPECT_EQ(line.find(" message "), std::string::npos) << line;
        }
    }

    auto forward = platform::Texture::Load(work / "forward.png", true);
    auto again =
        platform::Texture::Load(work / ("restored" + std::to_string(back - load) + ".png"), true);
    ASSERT_TRUE(forward && again);
    ASSERT_EQ(forward->Width(), again->Width());
    ASSERT_EQ(forward->Height(), again->Height());
    const std::vector<uint8_t>& a = forward->Pixels();
    const std::vector<uint8_t>& b = again->Pixels();
    ASSERT_EQ(a.size(), b.size());
    // Alike but for a blink of the portrait's eyes: at most 1 % of the pixels differ by more
    // than 8 in a channel. A missing portrait, background or window would differ by far more.
    size_t differing = 0;
    for (size_t p = 0; p + 3 < a.size(); p += 4) {
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(static_cast<int>(a[p + c]) - static_cast<int>(b[p + c])) > 8) {
                ++differing;
                break;
            }
        }
    }
    const size_t pixels = a.size() / 4;
    EXPECT_LE(differing, pixels / 100) << differing << " of " << pixels << " pixels differ";
    // And the picture is the classroom with its window, not a black screen.
    size_t dark = 0;
    for (size_t p = 0; p + 3 < b.size(); p += 4)
        dark += b[p] < 16 && b[p + 1] < 16 && b[p + 2] < 16;
    EXPECT_LT(dark, pixels / 2);
}
