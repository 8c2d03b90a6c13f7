// The demo story's first scene as a player sees it: advplayer plays it headless with scripted
// presses and writes screenshots at fixed frames, which must match the reference pictures.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/AssetBundleManager.h"
#include "platform/io/File.h"
#include "support/PlayerRun.h"
#include "support/ScreenshotCheck.h"
#include "support/TempFolder.h"

namespace {

using testsupport::PlayerRun;

const std::string kContent = std::string(ADV_BUILD_DIR) + "/content";

// The frame at which the story starts when played with `player`: it begins once the archives
// are open, and the frames of a run count from there.
void FindStart(std::vector<std::string> player, int64_t& start) {
    player.insert(player.end(), {"--frames", "120", "--trace"});
    const PlayerRun traced = PlayerRun::Play(player);
    ASSERT_EQ(traced.status, 0) << traced.errors;
    start = traced.FrameOf(" start scene_00-01");
    ASSERT_GE(start, 0) << ::testing::PrintToString(traced.lines);
}

TEST(StoryScreenShots, TheDemoStoryLooksAsItShould) {
    ASSERT_TRUE(platform::File::Exists(kContent + "/" + AssetBundleManager::ListFileName))
        << "no demo content in " << kContent << " (scripts/build makes it)";
    testsupport::TempFolder work;
    const std::vector<std::string> player{"--content",    kContent,  "--save-dir",
                                          work / "saves", "--start", "scene_00-01"};
    int64_t start = -1;
    ASSERT_NO_FATAL_FAILURE(FindStart(player, start));

    // A press every 100 frames from 200 frames in: each finishes a line's reveal or reads it.
    std::string presses;
    for (int i = 0; i < 16; ++i)
        presses += std::to_string(start + 200 + 100 * i) + " Ok\n";
    struct Shot {
        int frame;
        const char* name;
        const char* what;
    };
    const Shot shots[] = {
        {32, "story_demo_0032", "the colour mask half-way off the first background"},
        {170, "story_demo_0170", "the place caption and the first line"},
        {530, "story_demo_0530", "the close-up item over the background"},
        {970, "story_demo_0970", "the classroom with the teacher's portrait"},
        {1670, "story_demo_1670", "two portraits and a spoken line"},
    };
    std::vector<std::string> shooting = player;
    shooting.insert(shooting.end(), {"--frames", std::to_string(start + 1680)});
    testsupport::ScreenshotCheck::AddArguments(shooting, shots, work.Path(), start);
    const PlayerRun played = PlayerRun::Play(shooting, presses);
    ASSERT_EQ(played.status, 0) << played.errors;

    testsupport::ScreenshotCheck{.width = 1280, .height = 720}.ExpectAll(shots, work.Path());
}

TEST(StoryScreenShots, TheYesNoDialogOverTheStory) {
    ASSERT_TRUE(platform::File::Exists(kContent + "/" + AssetBundleManager::ListFileName))
        << "no demo content in " << kContent << " (scripts/build makes it)";
    testsupport::TempFolder work;
    std::vector<std::string> player{"--content",    kContent,  "--save-dir",
                                    work / "saves", "--start", "scene_00-01"};
    int64_t start = -1;
    ASSERT_NO_FATAL_FAILURE(FindStart(player, start));

    // Quick save while the first line waits (its notice, OK only), close it, then ask to load.
    const auto at = [&](int frame) { return std::to_string(start + frame); };
    const std::string presses =
        at(200) + " Ok\n" + at(240) + " Save\n" + at(300) + " Ok\n" + at(340) + " Load\n";
    struct Shot {
        int frame;
        const char* name;
        const char* what;
    };
    const Shot shots[] = {
        {260, "dialog_notice", "the quick-save notice with its one button"},
        {360, "dialog_yesno", "the quick-load question, No selected"},
    };
    player.insert(player.end(), {"--frames", at(362), "--trace"});
    testsupport::ScreenshotCheck::AddArguments(player, shots, work.Path(), start);
    const PlayerRun played = PlayerRun::Play(player, presses);
    ASSERT_EQ(played.status, 0) << played.errors;
    ASSERT_TRUE(played.Has("dialog 0 ok クイックセーブしました")) << played.errors;
    ASSERT_TRUE(played.Has("dialog 1 yesno クイックロードしても\\nよろしいですか？"));
    testsupport::ScreenshotCheck{}.ExpectAll(shots, work.Path());
}

}  // namespace
