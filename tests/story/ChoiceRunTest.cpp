// Whole-program runs of a story that opens on a choice: advplayer plays it headless with
// scripted input, and its trace tells what was shown, decided and jumped to.

#include <gtest/gtest.h>

#include <string>

#include "support/CompiledStoryRun.h"
#include "support/PlayerRun.h"

namespace {

using testsupport::PlayerRun;

class ChoiceRun : public testsupport::CompiledStoryRun {
protected:
    void SetUp() override { Compile("choice_run.sks"); }
};

// The second item leads to scene_00-03.
void ExpectSecondItemDecidedAt(const PlayerRun& run, int64_t decideFrame) {
    EXPECT_EQ(run.status, 0);
    EXPECT_GE(run.FrameOf("choice show 2"), 0);
    EXPECT_EQ(run.FrameOf("choice decide 1"), decideFrame);
    // The report comes after the decided button has faded (its wait and its fade).
    const int64_t report = run.FrameOf("choice read 2");
    EXPECT_EQ(report, decideFrame + 35);
    EXPECT_EQ(run.FrameOf("choice ComJump(scene_00-03, 0, None, 0, true, true)"), report);
    EXPECT_EQ(run.FrameOf("jump scene_00-03"), report);
    EXPECT_GE(run.FrameOf("message 4 家で待つことにした。"), report);
    EXPECT_GE(run.FrameOf("set waited = 1"), report);
    EXPECT_EQ(run.Count("choice read"), 1);
    EXPECT_EQ(run.Count("message 3"), 0);  // the other branch
}

TEST_F(ChoiceRun, KeysMoveToTheSecondItemAndDecideIt) {
    // The first Down puts the selection on the first item, the second moves on; a later Ok
    // finds the choice decided and reports nothing more.
    // The branch's first message then waits for the player: two more Oks reveal and advance it.
    const PlayerRun run = Play(260, "60 Down\n80 Down\n100 Ok\n110 Ok\n180 Ok\n200 Ok\n");
    ExpectSecondItemDecidedAt(run, 100);
}

TEST_F(ChoiceRun, TapOnTheSecondItemDecidesIt) {
    // The items lie one below the other, the first at y 248 of the screenshot and the second
    // at y 352; a tap at the first one's mirrored place, below both, picks nothing.
    const PlayerRun missed = Play(120, "60 tap 640 473\n");
    EXPECT_EQ(missed.Count("choice decide"), 0);
    const PlayerRun run = Play(220, "60 tap 640 352\n150 Ok\n170 Ok\n");
    ExpectSecondItemDecidedAt(run, 61);
}

// The menu's keys move and leave the menu, not the choice; the menu closes 45 frames after its
// Cancel, and its buttons held the selection, so the choice is picked afresh (the first Down
// selects its first item).
TEST_F(ChoiceRun, DecidesAreIgnoredWhileTheInGameMenuIsOpen) {
    const PlayerRun run = Play(320,
                               "40 Down\n50 Down\n60 Menu\n75 Up\n80 Cancel\n110 Ok\n"
                               "140 Down\n150 Down\n160 Ok\n230 Ok\n250 Ok\n");
    EXPECT_EQ(run.FrameOf("menu ShowGameMenu"), 60);
    EXPECT_EQ(run.FrameOf("menu DismissAllMenu"), 125);
    ExpectSecondItemDecidedAt(run, 160);
}

}  // namespace
