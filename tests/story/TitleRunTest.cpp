// The title in the whole program, driven by scripted input as a player drives it: the gallery
// list and back, then the first GAME START through its help picture into the story; a later
// launch's GAME START opens the episode selection.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/File.h"
#include "support/PlayerRun.h"
#include "support/ScreenshotCheck.h"
#include "support/TempFolder.h"

namespace {

using testsupport::PlayerRun;

// The title shows at frame 1090 of a first launch, its list slides in for 20 frames. GALLERY
// first opens the archives behind the loading dialog; the margins leave it time on a busy
// machine. The tap on the help picture is a touch, the other presses are keys.
constexpr const char* kFirstLaunch = R"(1130 Down
1140 Down
1150 Ok
1450 Cancel
1470 Cancel
1530 Up
1540 Up
1550 Ok
1660 tap 640 360
)";

// The progress of a player who has not started yet but holds 30 of the 60 memorabilia.
std::string HalfTheMemorabilia() {
    std::string records;
    for (int i = 0; i < 60; ++i) {
        records += std::string(i ? "," : "") + "{\"isOpen\":" + (i < 30 ? "true" : "false") +
                   ",\"unread\":false}";
    }
    return "{\"memorabilia\":[" + records + "]}";
}

}  // namespace

TEST(TitleRun, GalleryAndBackThenTheFirstGameStartTapsTheHelpPictureIntoTheStory) {
    testsupport::TempFolder saves;
    ASSERT_TRUE(platform::File::WriteAllText(saves / "glb", HalfTheMemorabilia()));
    // With the clock fixed and the headless run's seed (the temperature), the title draws the
    // same in every run: the main list before the first press, the gallery list with PHOTO
    // selected, and the first start's help picture once its fade is over.
    struct Shot {
        int frame;
        const char* name;
    };
    const Shot shots[] = {
        {1125, "title_main_list"}, {1445, "title_gallery_list"}, {1645, "title_first_start_help"}};
    std::vector<std::string> arguments{"--frames", "1760",    "--save-dir",      saves.Path(),
                                       "--trace",  "--clock", "2026-12-28T10:15"};
    testsupport::ScreenshotCheck::AddArguments(arguments, shots, saves.Path());
    const PlayerRun run = PlayerRun::Play(arguments, kFirstLaunch);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> expected{"menu ShowTopMenu 0",  "title select 0",
                                            "title percentage 50", "title decide 2",
                                            "loading open",        "loading done",
                                            "title decide 2",      "title switch gallery",
                                            "title select 5",      "title select 4",
                                            "title switch main",   "title select 2",
                                            "title decide 0",      "title help show",
                                            "title help tap",      "startup gamestart scene_00-01",
                                            "menu DismissAllMenu", "start scene_00-01"};
    EXPECT_EQ(run.Events({"menu", "title", "loading", "start", "startup gamestart"}), expected)
        << run.errors;
    // Deciding GALLERY, the cancel that jumps to RETURN and the one on it, and GAME START.
    EXPECT_EQ(run.Events({"se"}),
              (std::vector<std::string>{"se Decide", "se Input", "se Cancel", "se Decide"}));
    // The story starts once the picture has darkened.
    EXPECT_GE(run.FrameOf(" start scene_00-01") - run.FrameOf("title help tap"), 60);
    testsupport::ScreenshotCheck{}.ExpectAll(shots, saves.Path());
}

TEST(TitleRun, ALaterGameStartOpensTheEpisodeSelection) {
    testsupport::TempFolder saves;
    // A first start on record: Ok skips the logos and the title movie.
    ASSERT_TRUE(platform::File::WriteAllText(saves / "glb", R"({"firstStart":{"isOpen":true}})"));
    // Ok through the logos and the title movie, then once on the title (shown at frame 60).
    const std::string input = "20 Ok\n40 Ok\n60 Ok\n80 Ok\n";
    const PlayerRun run =
        PlayerRun::Play({"--frames", "150", "--save-dir", saves.Path(), "--trace"}, input);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.FrameOf("title decide 0"), 80);
    EXPECT_EQ(run.FrameOf("menu ShowGameStartMenu 1"), 80);
    EXPECT_FALSE(run.Has("title help show"));
    EXPECT_FALSE(run.Has("start scene_00-01"));
}
