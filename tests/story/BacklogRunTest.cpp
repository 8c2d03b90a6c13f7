// Whole-program runs through the backlog and the timed choice: advplayer plays a short voiced
// scene headless with scripted input, and its trace tells what the log and the choice did.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CompiledStoryRun.h"
#include "support/PlayerRun.h"

namespace {

using testsupport::PlayerRun;

class BacklogRun : public testsupport::CompiledStoryRun {
protected:
    void SetUp() override { Compile("backlog_run.sks"); }
};

// Reads the four lines (each Ok reveals, the next advances), opens the log, hears the third
// line's voice again, rewinds to the second line, reads on to the timed choice and lets its two
// seconds run out. The first Ok comes well before the first line has fully appeared.
TEST_F(BacklogRun, OpenScrollReplayRewindAndATimedChoiceThatTimesOut) {
    const PlayerRun run = Play(700,
                               "25 Ok\n50 Ok\n70 Ok\n90 Ok\n110 Ok\n130 Ok\n"
                               "150 Log\n170 Up\n180 Ok\n190 Up\n200 Log\n230 Left\n240 Ok\n"
                               "380 Ok\n400 Ok\n420 Ok\n440 Ok\n460 Ok\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.FrameOf("log open 4"), 150);
    EXPECT_EQ(run.FrameOf("log voice 2 3"), 180);
    EXPECT_EQ(run.FrameOf("dialog 0 yesno 巻き戻しますか？"), 200);
    EXPECT_EQ(run.FrameOf("log rewind 2"), 240);
    EXPECT_EQ(run.FrameOf("log close"), 240);
    const int64_t stop = run.FrameOf("fastforward stop target 2");
    EXPECT_GT(stop, 240);
    // The story is back at the second line and reads on from there.
    EXPECT_EQ(run.Count("message 2 二つ目は地の文。"), 2);
    EXPECT_GT(run.FrameOf("choice show timed 120 2 | 黙っている -> scene_00-03 (time-out)"), stop);
    EXPECT_GE(run.FrameOf("choice countdown short"), 0);
    const int64_t timeout = run.FrameOf("choice timeout 0");
    // Twelve segments over 120 frames: one every 10, the last before the time-out.
    EXPECT_EQ(run.FrameOf("choice ring 11") - run.FrameOf("choice ring 0"), 110);
    EXPECT_EQ(timeout - run.FrameOf("choice ring 0"), 120);
    EXPECT_GT(run.FrameOf("choice ComJump(scene_00-03, 0, None, 0, true, true)"), timeout);
    EXPECT_GE(run.FrameOf("message 8 時間切れ。"), timeout);
    EXPECT_EQ(run.Count("choice decide"), 0);
}

// On a phone: a flick up opens the log; a tap on its back button (bottom right) closes it, and
// that tap does not also advance the story; the next one does.
TEST_F(BacklogRun, AFlickUpOpensTheLogAndItsBackButtonClosesIt) {
    const PlayerRun run = Play(260,
                               "30 tap 640 360\n50 tap 640 360\n"
                               "100 swipe 640 600 640 200 6\n150 tap 1147 667\n"
                               "200 tap 640 360\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.FrameOf("touch story Log"), 107);
    EXPECT_EQ(run.FrameOf("log open 2"), 108);
    EXPECT_EQ(run.FrameOf("log close"), 151);
    EXPECT_EQ(run.FrameOf("touch tap swallowed"), 151);
    EXPECT_EQ(run.FrameOf("message 3 [レンノ] 三つ目の台詞。"), 203);
}

}  // namespace
