// The gallery as a player meets it: advplayer headless from the title (a later launch, so Ok
// cuts the logos), the gallery's PHOTO page, a still opened and its scene replayed to its end
// marker, then the MOVIE page, a movie played and stopped with Cancel, and back to the title.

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

// A player who has started a game before, with the first three stills and the memory movie
// (number 4, "mv_05-回想") seen.
constexpr const char* kProgress = R"({
  "firstStart": {"isOpen": true, "unread": false},
  "photo": [{"isOpen": true, "unread": false}, {"isOpen": true, "unread": false},
            {"isOpen": true, "unread": false}],
  "movie": [{"isOpen": false, "unread": false}, {"isOpen": false, "unread": false},
            {"isOpen": false, "unread": false}, {"isOpen": false, "unread": false},
            {"isOpen": true, "unread": false}]
})";

std::string Input() {
    // Ok cuts the two logos and the title movie: the title is up at frame 60.
    std::string in = R"(20 Ok
40 Ok
60 Ok
100 Down
110 Down
120 Ok        # GALLERY: the chapter archives load, then the gallery list
420 Ok        # PHOTO
480 Right     # the first character's tab
505 Down      # its first still
515 Ok        # opens the viewer
570 Log       # replays its scene
)";
    // The replay's four messages, and nothing once the gallery is back.
    for (int f = 680; f <= 980; f += 25)
        in += std::to_string(f) + " Ok\n";
    in += R"(1020 Cancel    # from the still back to its tab
1040 Prev      # the MOVIE page
1060 Right
1070 Right
1080 Right
1090 Right     # the memory movie
1100 Ok
1160 tap 640 360   # asks whether to stop it
1200 Cancel    # stops it and closes the question
1260 Cancel    # leaves for the title
)";
    return in;
}

}  // namespace

TEST(GalleryRun, AStillIsReplayedAndAMovieStoppedAndTheTitleComesBack) {
    testsupport::TempFolder saves;
    ASSERT_TRUE(platform::File::WriteAllText(saves / "glb", kProgress));
    // The pages as they are drawn on the way: PHOTO under ALL and under the first character's
    // tab, the viewer on the still, the MOVIE page on the memory movie, and the question over
    // the playing movie.
    struct Shot {
        int frame;
        const char* name;
    };
    const Shot shots[] = {{470, "gallery_photo_all"},
                          {500, "gallery_photo_character_tab"},
                          {560, "gallery_viewer"},
                          {1095, "gallery_movie_page"},
                          {1190, "gallery_movie_stop_question"}};
    std::vector<std::string> arguments{"--frames", "1280", "--save-dir", saves.Path(), "--trace"};
    testsupport::ScreenshotCheck::AddArguments(arguments, shots, saves.Path());
    const PlayerRun run = PlayerRun::Play(arguments, Input());
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.Has("gallery tab PHOTO")) << run.errors;
    // The title's GALLERY opened the chapter archives behind its loading dialog, so every
    // thumbnail is found.
    EXPECT_EQ(run.errors.find("LoadPicture: Not Found; PATH: cg_thumb"), std::string::npos)
        << run.errors;
    EXPECT_TRUE(run.Has("gallery sort 1 18"));
    EXPECT_TRUE(run.Has("gallery still 0"));
    EXPECT_TRUE(run.Has("gallery replay 0"));
    EXPECT_TRUE(run.Has("fastforward start replay 0 scene_00-04"));
    // The scene plays to its end marker, and the gallery is back on that tab with the still
    // selected.
    EXPECT_GT(run.Count("夕焼けに染まる丘の上"), 0);
    EXPECT_EQ(run.Count("目を開けると"), 0) << "nothing after the end marker";
    EXPECT_TRUE(run.Has("menu ShowGalleryMenu 0 0"));
    EXPECT_TRUE(run.Has("gallery back 0"));
    EXPECT_LT(run.FrameOf("gallery replay 0"), run.FrameOf("gallery back 0"));
    // The movie page: the memory movie plays, a tap asks, Cancel stops it and the title loop
    // and theme come back with the movie selected; Cancel then leaves for the title's MOVIE.
    EXPECT_TRUE(run.Has("gallery tab MOVIE"));
    EXPECT_TRUE(run.Has("gallery movie 4 mv_05-回想"));
    EXPECT_TRUE(run.Has("gallery dialog stop movie"));
    EXPECT_TRUE(run.Has("gallery movie stop"));
    EXPECT_TRUE(run.Has("gallery movie back 4"));
    EXPECT_LT(run.FrameOf("gallery dialog stop movie"), run.FrameOf("gallery movie stop"));
    EXPECT_LT(run.FrameOf("gallery movie stop"), run.FrameOf("gallery movie back 4"));
    EXPECT_TRUE(run.Has("gallery return movie"));
    EXPECT_TRUE(run.Has("menu ShowTopMenu 6"));
    testsupport::ScreenshotCheck{}.ExpectAll(shots, saves.Path());
}
