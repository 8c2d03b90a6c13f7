// A whole-program run of the development scene that holds the pieces no story shows: the
// keypad insert opened, a wrong code and then the right one entered by clicks, and the banner.

#include <gtest/gtest.h>

#include <string>

#include "support/PlayerRun.h"

namespace {

using testsupport::PlayerRun;

TEST(ExtrasRun, TheKeypadTakesTheRightCodeAfterAWrongOneTheBannerSlidesInAndTheViewSwitches) {
    // Keys stand in a 3x4 grid around the centre: 1 (510, 320), 2 (640, 320), 8 (640, 500),
    // OK (770, 590). Code 1228.
    const std::string input =
        "20 tap 120 660\n"                                                      // open the keypad
        "30 tap 360 660\n"                                                      // show the banner
        "40 tap 510 320\n50 tap 640 320\n60 tap 640 320\n70 tap 510 320\n"      // 1221
        "80 tap 770 590\n"                                                      // OK: wrong
        "160 tap 510 320\n170 tap 640 320\n180 tap 640 320\n190 tap 640 500\n"  // 1228
        "200 tap 770 590\n"                                                     // OK: right
        "220 tap 600 660\n";  // the switch-view insert
    const PlayerRun run =
        PlayerRun::Play({"--frames", "600", "--trace", "--scene", "dev/Extras"}, input);
    ASSERT_EQ(run.status, 0) << run.errors;
    const int64_t start = run.FrameOf("insert NumInput start");
    ASSERT_GE(start, 20);
    EXPECT_GE(run.FrameOf("banner achievement"), 30);
    const int64_t wrong = run.FrameOf("insert NumInput incorrect");
    const int64_t right = run.FrameOf("insert NumInput correct");
    ASSERT_GT(wrong, 80);
    EXPECT_LE(wrong, 80 + 62);
    ASSERT_GT(right, 200);
    EXPECT_LE(right, 200 + 62);
    const int64_t end = run.FrameOf("insert NumInput end");
    EXPECT_NEAR(static_cast<double>(end - right), 300, 2);
    // The switch view runs its 60 + 5 x 30 + 60 frames by itself.
    const int64_t view = run.FrameOf("insert SwitchView start");
    ASSERT_GE(view, 220);
    EXPECT_EQ(run.FrameOf("insert SwitchView end") - view, 270);
}

}  // namespace
