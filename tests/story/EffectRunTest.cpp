// The named effects in the whole program: the demo's day-after scene, read with scripted Ok
// presses, shows its masks, shader effects, wipe, screen noise, overlays, the three kinds of
// caption and the unlock icons, with reference screenshots of the main ones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PlayerRun.h"
#include "support/ScreenshotCheck.h"
#include "support/TempFolder.h"

namespace {

using testsupport::PlayerRun;

// Ok every 20 frames: each message is completed, then advanced.
std::string OkPresses() {
    std::string input;
    // The presses fall on 60, 80 and so on to 1420, 69 in all. Changing the start or the step
    // moves every later story event, and with it what the screenshot frames below catch.
    for (int frame = 60; frame <= 1420; frame += 20)
        input += std::to_string(frame) + " Ok\n";
    return input;
}

}  // namespace

// One run serves both kinds of check: the trace proves which effects, captions and icons came and
// in what order, and the screenshots prove how seven of those moments look. Both depend on the
// same scripted presses, so a change in the scene's timing can upset either.
TEST(EffectRun, TheDayAfterSceneShowsItsEffectsCaptionsAndUnlockIcons) {
    // Holds the saves in a subfolder and is also the folder given for the screenshots, so it has
    // to live until the last comparison.
    testsupport::TempFolder work;
    struct Shot {
        int frame;
        const char* name;
    };
    // Each frame must stay below the 1430 the run is given; the last, 1425, comes five frames
    // after the final Ok at 1420.
    const Shot shots[] = {{120, "effect_caption_center"},   {285, "effect_mask_eyeclose"},
                          {480, "effect_blendcolor_mode4"}, {725, "effect_screennoise_ticker"},
                          {860, "effect_caption_bottom"},   {1150, "effect_caption_countup"},
                          {1425, "effect_unlock_icon"}};
    std::vector<std::string> arguments{"--frames",     "1430",    "--trace",    "--save-dir",
                                       work / "saves", "--start", "scene_01-02"};
    // Has to come before Play, because it adds the screenshot requests to the argument list that
    // the run is started with.
    testsupport::ScreenshotCheck::AddArguments(arguments, shots, work.Path());
    const PlayerRun run = PlayerRun::Play(arguments, OkPresses());
    ASSERT_EQ(run.status, 0) << run.errors;

    const std::vector<std::string> shown = run.Starting("effect show ");
    // The whole list is compared, so order and repeats count: Telop stands once at the start and
    // twice at the end, and an extra or missing effect fails as well.
    const std::vector<std::string> expected{"effect show Telop fixed",
                                            "effect show EyeClose mask",
                                            "effect show EyeOpen mask",
                                            "effect show Blur fixed",
                                            "effect show ChromaticAberration fixed",
                                            "effect show Distortion fixed",
                                            "effect show DistortionWave fixed",
                                            "effect show BlendColor fixed",
                                            "effect show Crumble fixed",
                                            "effect show Swipe_LtoR_IN wipe",
                                            "effect show Reminiscence fixed",
                                            "effect show ScreenNoise fixed",
                                            "effect show Snow fixed",
                                            "effect show Fireworks fixed",
                                            "effect show SpeedMeter fixed",
                                            "effect show Clock fixed",
                                            "effect show Telop fixed",
                                            "effect show Telop fixed"};
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(run.Has("effect unknown"));
    // The wipe's "frame" 120 holds the story for 120 frames, not the 60 a wipe starts with.
    EXPECT_GE(run.FrameOf("effect show Reminiscence") - run.FrameOf("effect show Swipe_LtoR_IN"),
              120);
    EXPECT_TRUE(run.Has("caption center 翌日"));
    EXPECT_TRUE(run.Has("caption center_and_bottom 一週間後 / 星見の丘"));
    const int64_t countUp = run.FrameOf("caption countup");
    // Stops here if the count never began, as the difference below would then mean nothing.
    ASSERT_GT(countUp, 0);
    // The tolerance accepts 356 to 368 frames between the two events.
    EXPECT_NEAR(run.FrameOf("caption countup end") - countUp, 362, 6)
        << "4.5 s of waits, then a number a frame";
    EXPECT_TRUE(run.Has("icon memorabilia"));
    EXPECT_TRUE(run.Has("icon glossary pending"))
        << "the glossary waits for the memorabilia's turn";
    EXPECT_GT(run.FrameOf("effect clear"), 0);

    // Takes the same shots and folder as AddArguments above, so names and frames cannot drift
    // apart.
    testsupport::ScreenshotCheck{}.ExpectAll(shots, work.Path());
}
