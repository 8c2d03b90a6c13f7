/*
 * Drives TextWindow2 frame by frame through small scripted stories and checks when its text,
 * cursor, modes and layout change. A StoryWorld takes a script, options are set on its env, and
 * then Start runs to the first message, or MakeScene leaves the test to set a mode or call the
 * window directly. Step and Tap move time and keys on, while FrameOf and Traced tell when the
 * story reached a message. Expected frames are worked out from the option speeds.
 */
#include "presentation/TextWindow2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/EnvironmentData.h"
#include "content/GlobalData.h"
#include "engine/AdvMain2.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/Cursor.h"
#include "support/StoryWorld.h"

using testsupport::StoryWorld;
using Mode = TextWindow2::Mode;
using platform::Key;

namespace {

constexpr const char* kTwoLines = R"(
*scene_00-01
[オルレン] "abcde"
"second"
jump end
========
*end
)";

// A positive count is a reveal under way, 0 means nothing is shown yet, and -1 means no limit, so
// the whole text is visible.
int Visible(const TextWindow2& w) {
    return w.windowText->MaxVisibleCharacters();
}

// Steps until the window's text is complete; the frame in which it became so.
int64_t StepUntilRevealed(StoryWorld& story, int limit = 400) {
    // Stops at the limit as well, so the returned frame is the reveal's only if the text completes
    // within that many steps. A text already complete gives the current frame.
    for (int i = 0; i < limit && !story.window->textEnd; ++i)
        story.Step();
    return platform::Time::FrameCount();
}

}  // namespace

// Character n appears n * (11 - textSpeed) - 1 frames after the message's own frame. At textSpeed
// 8 the first comes at 2 and the fifth at 14; at 0 the fifth comes at 54, within the loop's 80
// frames.
TEST(TextWindow2Reveal, OneCharacterEveryTextSpeedStepsFramesAfterTheFirst) {
    struct Case {
        int textSpeed;
        std::vector<int64_t> frames;  // frame (counted from the message's) of characters 1..5
    };
    const std::vector<Case> cases{
        {10, {0, 1, 2, 3, 4}},
        {8, {2, 5, 8, 11, 14}},
        {0, {10, 21, 32, 43, 54}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("textSpeed " + std::to_string(c.textSpeed));
        StoryWorld story(kTwoLines);
        // Set before Start, because Start already runs the frame that shows message 1 and begins
        // its reveal.
        story.env.optionSystemData.textSpeed = c.textSpeed;
        story.Start();
        const int64_t shown = story.FrameOf("message 1");
        ASSERT_EQ(shown, 1);
        std::vector<int64_t> seen;
        int last = Visible(*story.window);
        // At textSpeed 10 the first character is there before the loop has stepped once, so it is
        // recorded here as frame 0.
        if (last > 0) seen.push_back(0);
        for (int f = 1; f < 80 && seen.size() < 5; ++f) {
            story.Step();
            const int now = Visible(*story.window);
            if (now != last && now > 0) seen.push_back(platform::Time::FrameCount() - shown);
            last = now;
        }
        EXPECT_EQ(seen, c.frames);
        // The cursor comes one frame after the last character.
        EXPECT_FALSE(story.window->textEnd);
        story.Step();
        EXPECT_TRUE(story.window->textEnd);
        EXPECT_EQ(story.window->cursor->mode, Cursor::Mode::TextWait);
        EXPECT_TRUE(story.window->textWait);
    }
}

// The first Return ends the reveal but stays on message 1; the next one advances. A text is marked
// as read when the story leaves it, not when it is complete.
TEST(TextWindow2Reveal, OkCompletesARevealAndASecondOkAdvances) {
    StoryWorld story(kTwoLines);
    story.env.optionSystemData.textSpeed = 0;
    story.Start();
    story.Step(4);
    // At textSpeed 0 the first character is due in frame 10, so the tap lands before anything is
    // visible.
    EXPECT_EQ(Visible(*story.window), 0);
    story.Tap(Key::Return);
    EXPECT_TRUE(story.window->textEnd);
    EXPECT_TRUE(story.window->textWait);
    story.Step();
    EXPECT_EQ(Visible(*story.window), -1);
    story.Step(30);
    EXPECT_FALSE(story.Traced("message 2"));
    EXPECT_FALSE(GlobalData::AlreadyRead()[1]);
    story.Tap(Key::Return);
    EXPECT_TRUE(story.Traced("message 2 second"));
    EXPECT_TRUE(GlobalData::AlreadyRead()[1]);
}

// Message 2 comes 20 * (12 - autoPlaySpeed) + 1 frames after the text is complete: 41 at speed 10
// and 241 at speed 0. The test steps a few frames more, so that frame is in the trace.
TEST(TextWindow2Modes, AutoAdvancesOnceTheTextIsCompleteAndTheDelayHasPassed) {
    for (const int speed : {10, 0}) {
        SCOPED_TRACE("autoPlaySpeed " + std::to_string(speed));
        StoryWorld story(kTwoLines);
        story.env.optionSystemData.textSpeed = 10;
        story.env.optionSystemData.autoPlaySpeed = speed;
        story.MakeScene();
        // The reset at the start returns the window to Normal; the first message comes a frame
        // later.
        story.adv->StartScenario(1);
        story.window->ChangeMode(Mode::Auto);
        story.Step();
        const int64_t complete = StepUntilRevealed(story);
        story.Step(20 * (12 - speed) + 5);
        EXPECT_EQ(story.FrameOf("message 2"), complete + 20 * (12 - speed) + 1);
    }
}

// Text 1 is marked as read before the story starts and text 2 is not, so one run covers both sides
// of Skip: the first is left after a short wait, the second is held even after 200 more frames.
TEST(TextWindow2Modes, SkipShowsReadTextAtOnceAndWaitsForUnreadText) {
    StoryWorld story(kTwoLines);
    story.env.optionSystemData.skipSpeed = 10;
    story.MakeScene();
    GlobalData::SetAlreadyRead(1);
    story.adv->StartScenario(1);
    story.window->ChangeMode(Mode::Skip);
    story.Step();
    EXPECT_TRUE(story.window->textEnd);
    EXPECT_EQ(Visible(*story.window), -1);
    story.Step(20);
    // The window counts the frame in which the message appeared, since it updates after the
    // interpreter: 3 * (12 - 10) + 1 counted frames.
    EXPECT_EQ(story.FrameOf("message 2"), story.FrameOf("message 1") + 6);
    // The second text is unread: it is revealed and then waits.
    EXPECT_FALSE(story.window->textEnd || Visible(*story.window) == -1);
    story.Step(200);
    EXPECT_TRUE(story.window->textWait);
    EXPECT_FALSE(story.adv->isEnd);
}

// With skipMode set, PageDown chooses NonStop; the toggle test below leaves the option alone and
// gets Skip from the same key. Unlike Skip, NonStop does not stop at unread text.
TEST(TextWindow2Modes, NonStopShowsEveryTextAtOnceAndAdvances) {
    StoryWorld story(kTwoLines);
    story.env.optionSystemData.skipSpeed = 0;
    story.env.optionSystemData.skipMode = true;
    story.Start();
    story.Tap(Key::PageDown);
    EXPECT_EQ(story.window->mode, Mode::NonStop);
    story.Step(80);
    const int64_t first = story.FrameOf("message 1");
    const int64_t second = story.FrameOf("message 2");
    ASSERT_GT(second, 0);
    EXPECT_TRUE(story.adv->isEnd);
    EXPECT_GT(second, first);
    // The second shows whole at once and goes on after 3 * 12 + 1 counted frames.
    EXPECT_EQ(story.FrameOf(" end"), second + 37);
}

// With disableSkips set, both keys leave the mode as it is, even the press that would otherwise
// switch away from Skip.
TEST(TextWindow2Modes, PrevAndNextToggleTheModesUnlessSkipsAreDisabled) {
    StoryWorld story(kTwoLines);
    story.Start();
    story.Tap(Key::PageUp);
    EXPECT_EQ(story.window->mode, Mode::Auto);
    EXPECT_TRUE(story.window->autoSkipNonStop->Enabled());
    EXPECT_EQ(story.window->autoSkipNonStop->GetSprite(), story.window->auto_);
    story.Step();
    story.Tap(Key::PageUp);
    EXPECT_EQ(story.window->mode, Mode::Normal);
    EXPECT_FALSE(story.window->autoSkipNonStop->Enabled());
    story.Step();
    story.Tap(Key::PageDown);
    EXPECT_EQ(story.window->mode, Mode::Skip);
    story.Step();
    story.window->disableSkips = true;
    story.Tap(Key::PageDown);
    story.Step();
    story.Tap(Key::PageUp);
    EXPECT_EQ(story.window->mode, Mode::Skip);
    EXPECT_THROW(story.window->ChangeMode(static_cast<Mode>(7)), std::invalid_argument);
}

// The steps add up from the mode change: opaque at 60 frames, part way through the fade at 90,
// gone with its sprite cleared at 121. Entering Auto shows autoIndicator[1], leaving it
// autoIndicator[0].
TEST(TextWindow2Modes, TheIndicatorShowsTheModeAndFadesAway) {
    StoryWorld story(kTwoLines);
    story.Start();
    TextWindow2& w = *story.window;
    w.ChangeMode(Mode::Auto);
    platform::Image& indicator = *w.autoSkipNonStopIndicator;
    EXPECT_TRUE(indicator.Enabled());
    EXPECT_EQ(indicator.GetSprite(), w.autoIndicator[1]);
    story.Step(60);
    EXPECT_FLOAT_EQ(indicator.GetColor().a, 1.0f);
    story.Step(30);
    EXPECT_GT(indicator.GetColor().a, 0.0f);
    EXPECT_LT(indicator.GetColor().a, 1.0f);
    story.Step(31);
    EXPECT_FALSE(indicator.Enabled());
    EXPECT_EQ(indicator.GetSprite(), nullptr);
    w.ChangeMode(Mode::Normal);
    EXPECT_EQ(indicator.GetSprite(), w.autoIndicator[0]);
}

TEST(TextWindow2Window, CancelHidesTheWindowAndHoldsTheAdvance) {
    StoryWorld story(kTwoLines);
    story.env.optionSystemData.textSpeed = 10;
    story.env.optionSystemData.autoPlaySpeed = 10;
    story.Start();
    StepUntilRevealed(story);
    TextWindow2& w = *story.window;
    EXPECT_TRUE(w.textWindow->Enabled());
    story.Tap(Key::Escape);
    EXPECT_TRUE(w.msgHideWait);
    EXPECT_FALSE(w.textWindow->Enabled());
    EXPECT_FALSE(w.nameWindow->Enabled());
    EXPECT_FALSE(w.windowText->Enabled());
    EXPECT_TRUE(w.cursor->IsHidden());
    story.Step();
    story.Tap(Key::Return);
    w.ChangeMode(Mode::Auto);
    // At autoPlaySpeed 10 Auto waits 20 * 2 + 1 = 41 frames, so 100 frames without message 2 show
    // that hiding holds the advance, and 60 are enough once the window is back.
    story.Step(100);
    EXPECT_FALSE(story.Traced("message 2"));
    story.Tap(Key::Escape);
    EXPECT_FALSE(w.msgHideWait);
    EXPECT_TRUE(w.textWindow->Enabled());
    EXPECT_TRUE(w.windowText->Enabled());
    EXPECT_EQ(w.cursor->mode, Cursor::Mode::TextWait);
    story.Step(60);
    EXPECT_TRUE(story.Traced("message 2"));
}

TEST(TextWindow2Window, InTheMonologueStyleTheWindowStaysHidden) {
    StoryWorld story("*scene_00-01\nmonologue\n\"alone\"\njump end\n========\n*end\n");
    story.Start();
    TextWindow2& w = *story.window;
    EXPECT_TRUE(w.actMonologue);
    EXPECT_FALSE(w.textWindow->Enabled());
    StepUntilRevealed(story);
    // The first Escape hides and the second restores, but the restore must respect actMonologue:
    // the text comes back without its window or name window.
    story.Tap(Key::Escape);
    story.Step();
    story.Tap(Key::Escape);
    EXPECT_FALSE(w.textWindow->Enabled());
    EXPECT_FALSE(w.nameWindow->Enabled());
    EXPECT_TRUE(w.windowText->Enabled());
}

TEST(TextWindow2Window, TheSpeakerTakesThePlayersNameOnlyWhenItIsTheHeroinesWholeName) {
    StoryWorld story(R"(
declare name オルレン オルレン様
*scene_00-01
"x"
========
*end
)");
    story.MakeScene();
    GlobalData::SetPlayerName("ミナ");
    TextWindow2& w = *story.window;
    // Name 1 is the heroine's own and gives way to the player's; name 2 merely contains hers and
    // is shown as declared. Name 0 means no speaker, with empty text and the frame for no name.
    w.SetName(1);
    EXPECT_EQ(w.nameFirst->GetText(), "ミナ");
    EXPECT_EQ(w.nameWindow->GetSprite(), w.windowFramesWithName[0]);
    EXPECT_EQ(w.textWindow->GetSprite(), w.windowBases[0]);
    w.SetName(2);
    EXPECT_EQ(w.nameFirst->GetText(), "オルレン様");
    w.SetName(0);
    EXPECT_EQ(w.nameFirst->GetText(), "");
    EXPECT_EQ(w.nameWindow->GetSprite(), w.windowFramesNoName[0]);
    w.ChangeStyle(5);
    EXPECT_EQ(w.windowStyle, 0);
}

// Here the text is complete and the cursor is in TextWait while textWait stays false, so neither
// textEnd nor the cursor's mode implies textWait.
TEST(TextWindow2Window, AMessageShownWhileSkippingItsAnimationDoesNotWait) {
    StoryWorld story(kTwoLines);
    story.MakeScene();
    TextWindow2& w = *story.window;
    w.ShowMessage(1, true);
    EXPECT_FALSE(w.textWait);
    EXPECT_TRUE(w.textEnd);
    EXPECT_EQ(Visible(w), -1);
    EXPECT_EQ(w.cursor->mode, Cursor::Mode::TextWait);
    EXPECT_EQ(w.windowText->GetText(), "abcde");
}

// The colour is chosen anew at each ShowMessage: unread text 2 goes back to white after text 1,
// and with clorChange off text 1 is white although still marked as read.
TEST(TextWindow2Window, ReadTextTakesItsOwnColour) {
    StoryWorld story(kTwoLines);
    story.MakeScene();
    TextWindow2& w = *story.window;
    // The window's own rule: both texts are story texts here (the script has named neither
    // yet, which alone would count them as read).
    GlobalData::SetEntryTextIdQuery([](int) { return true; });
    GlobalData::SetAlreadyRead(1);
    w.ShowMessage(1, false);
    EXPECT_EQ(w.windowText->GetColor(), w.alreadyReadColor);
    w.ShowMessage(2, false);
    EXPECT_EQ(w.windowText->GetColor(), platform::Color::White());
    story.env.optionSystemData.clorChange = false;
    w.ShowMessage(1, false);
    EXPECT_EQ(w.windowText->GetColor(), platform::Color::White());
}

// The shift is (3 - rows) * 2 * h, where h is font size plus line spacing. With the offset of 10,
// one row puts y at bottomAnchoredPosition.y + 10 - 4h.
TEST(TextWindow2Window, MonologueRowsMoveTheTextByWholeLines) {
    StoryWorld story(kTwoLines);
    story.MakeScene();
    TextWindow2& w = *story.window;
    platform::RectTransform& rect = *w.windowText->GetRectTransform();
    const float h = w.windowText->FontSize() + w.windowText->LineSpacing();
    struct Case {
        int rows;
        float shift;
    };
    for (const Case c : {Case{3, 0.0f}, Case{2, 2 * h}, Case{1, 4 * h}}) {
        // ResetStyle clears actMonologue, so the check below shows that this SetTextRect set it,
        // not the case before.
        w.ResetStyle();
        w.SetTextRect(c.rows, 10);
        EXPECT_TRUE(w.actMonologue);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, TextWindow2::bottomAnchoredPosition.x);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().y,
                        TextWindow2::bottomAnchoredPosition.y + 10 - c.shift);
    }
    w.SetTextAlign(Tellmark::Base::Sk2::MsgAlign::Center);
    w.SetTextRect(3, 0);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, TextWindow2::middleAnchoredPosition.x);
    // Must undo alignment and position as well as actMonologue, or later ordinary messages would
    // keep the monologue's layout.
    w.ResetStyle();
    EXPECT_FALSE(w.actMonologue);
    EXPECT_EQ(w.windowText->Alignment(), platform::TextAnchor::UpperLeft);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, TextWindow2::defaultAnchoredPosition.x);
}
