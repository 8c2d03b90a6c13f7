// The title in the whole program, driven by scripted input as a player drives it: the gallery
// list and back, then the first GAME START through its help picture into the story; a later
// launch's GAME START opens the episode selection.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/File.h"
#include "platform/render/Texture.h"
#include "support/ImageCompare.h"
#include "support/PlayerRun.h"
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

// Quarter size, each pixel the mean of its 4x4 block.
std::vector<uint8_t> Reduced(const platform::Texture& shot, int& w, int& h) {
    w = shot.Width() / 4;
    h = shot.Height() / 4;
    const std::vector<uint8_t>& p = shot.Pixels();
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 4; ++dy) {
                    for (int dx = 0; dx < 4; ++dx) {
                        sum += p[((static_cast<size_t>(y) * 4 + dy) * shot.Width() + x * 4 + dx) *
                                     4 +
                                 c];
                    }
                }
                out[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<uint8_t>(sum / 16);
            }
        }
    }
    return out;
}

}  // namespace

TEST(TitleRun, GalleryAndBackThenTheFirstGameStartTapsTheHelpPictureIntoTheStory) {
    testsupport::TempFolder saves;
    ASSERT_TRUE(platform::File::WriteAllText(saves / "glb", HalfTheMemorabilia()));
    struct Shot {
        int frame;
        const char* name;
    };
    // The main list once its slide-in is over, the gallery list, the help picture in full.
    const Shot shots[] = {
        {1125, "title_main"}, {1440, "title_gallery"}, {1640, "title_first_start_help"}};
    std::vector<std::string> arguments{"--frames", "1760",  "--save-dir",       saves.Path(),
                                       "--trace",  "--clock", "2026-12-28T10:15"};
    for (const Shot& s : shots) {
        arguments.insert(arguments.end(),
                         {"--screenshot-at",
                          std::to_string(s.frame) + ":" + (saves / (std::string(s.name) + ".png"))});
    }
    const PlayerRun run = PlayerRun::Play(arguments, kFirstLaunch);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> expected{"menu ShowTopMenu 0",
                                            "title select 0",
                                            "title percentage 50",
                                            "title decide 2",
                                            "loading open",
                                            "loading done",
                                            "title decide 2",
                                            "title switch gallery",
                                            "title select 5",
                                            "title select 4",
                                            "title switch main",
                                            "title select 2",
                                            "title decide 0",
                                            "title help show",
                                            "title help tap",
                                            "startup gamestart scene_00-01",
                                            "menu DismissAllMenu",
                                            "start scene_00-01"};
    EXPECT_EQ(run.Events({"menu", "title", "loading", "start", "startup gamestart"}), expected)
        << run.errors;
    // Deciding GALLERY and the return button, the cancel that jumps to it, and GAME START.
    EXPECT_EQ(run.Events({"se"}), (std::vector<std::string>{"se Decide", "se Input", "se Cancel",
                                                              "se Decide"}));
    EXPECT_TRUE(run.Has("message 1 ")) << "the prologue's first message";

    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        auto shot = platform::Texture::Load(saves / (std::string(s.name) + ".png"), true);
        ASSERT_NE(shot, nullptr);
        int w = 0, h = 0;
        const std::vector<uint8_t> small = Reduced(*shot, w, h);
        const testsupport::ImageMatch m = testsupport::CompareWithReference(s.name, w, h, small);
        EXPECT_TRUE(m.ok) << m.message;
    }
}

TEST(TitleRun, ALaterGameStartOpensTheEpisodeSelection) {
    testsupport::TempFolder saves;
    // A first start on record: Ok skips the logos and the title movie.
    ASSERT_TRUE(platform::File::WriteAllText(saves / "glb", R"({"firstStart":{"isOpen":true}})"));
    std::string input;
    for (int f = 30; f < 400; f += 20)
        input += std::to_string(f) + " Ok\n";
    const PlayerRun run =
        PlayerRun::Play({"--frames", "420", "--save-dir", saves.Path(), "--trace"}, input);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.Has("title decide 0"));
    EXPECT_TRUE(run.Has("menu ShowGameStartMenu 1"));
    EXPECT_FALSE(run.Has("title help show"));
    EXPECT_FALSE(run.Has("start scene_00-01"));
}
