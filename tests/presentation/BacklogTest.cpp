// The backlog: what the story enters into it, the rows of its view, moving the selection, the
// voice replay and the rewind, on the real story and backlog scenes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GlobalData.h"
#include "engine/AdvMain2.h"
#include "engine/GameComponents.h"
#include "input/MyInput.h"
#include "input/TouchController.h"
#include "menus/host/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/Backlog.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/TextWindow2.h"
#include "support/MenuInput.h"
#include "support/StoryWorld.h"

namespace {

using platform::Key;

// Builds a one-scene script of numbered lines. Message i gets text id i, counted from 1, which
// lets the tests name log entries by number.
std::string Messages(int count) {
    std::string s = "*scene_00-01\n";
    for (int i = 1; i <= count; ++i)
        s += "\"行" + std::to_string(i) + "。\"\n";
    return s + "========\n*end\n";
}

class BacklogTest : public ::testing::Test {
protected:
    // Builds the story world from a script and starts it. The two flags are static, so they are
    // cleared before the story can read what an earlier test left. The backlog exists only after
    // MakeScene, so log is taken there and Start comes last.
    void Open(const std::string& source) {
        ChoiceMenuManager::selectWait = false;
        TouchController::notap = false;
        story = std::make_unique<testsupport::StoryWorld>(source);
        GameComponents::Register();
        events = testsupport::MenuInput::MakeEventSystem();
        story->MakeScene();
        log = story->backlog;
        ASSERT_NE(log, nullptr);
        story->Start();
        story->Step(3);
    }
    // Tests may end with a choice still open or a closing tap still swallowed, and these flags
    // outlive the story.
    void TearDown() override {
        ChoiceMenuManager::selectWait = false;
        TouchController::notap = false;
    }
    // Presses Ok until the message with this text is shown.
    void ReadTo(const std::string& text, int maxFrames = 4000) {
        // Presses Ok only while the window waits for it and otherwise lets a frame pass, so no tap
        // is spent on a text still being revealed. A text already in the trace ends the loop at
        // once without a key press.
        for (int i = 0; i < maxFrames && !story->Traced(text); ++i) {
            if (story->window && story->window->textWait) {
                story->Tap(Key::Return);
            } else {
                story->Step();
            }
        }
        ASSERT_TRUE(story->Traced(text)) << text;
        story->Step(40);  // revealed to its end
    }
    // Texts of the view's rows, oldest first. A row without a Text child gives "?", so it shows up
    // in a comparison and is not skipped.
    std::vector<std::string> RowTexts() const {
        std::vector<std::string> out;
        for (platform::SceneObject* row : log->Rows()) {
            platform::SceneObject* t = row->Find("Text");
            out.push_back(t ? t->GetComponent<platform::Text>()->GetText() : "?");
        }
        return out;
    }
    // Counts the requests for this sound recorded by the story's menus since the world was made.
    // The number is a running total, not the count since the last key.
    int Sounds(MenuSe se) const {
        int n = 0;
        for (const auto& r : story->menus->Requests())
            n += r.operation == "PlayMenuSe" && r.value == static_cast<int32_t>(se);
        return n;
    }

    std::unique_ptr<testsupport::StoryWorld> story;
    platform::EventSystem* events = nullptr;
    Backlog* log = nullptr;
};

TEST_F(BacklogTest, TheHistoryKeepsTheLastHundredLinesAndARewindMarkerCountsToo) {
    Open(Messages(101));
    ReadTo("行101。");
    ASSERT_EQ(log->Logs().size(), 100u);
    // Ids 1 to 101 were entered and 100 are kept, which leaves 2 to 101.
    EXPECT_EQ(log->Logs().front().textId, 2) << "the 101st line dropped the first";
    EXPECT_EQ(log->Logs().back().textId, 101);
    EXPECT_TRUE(log->Logs().back().rewindable);

    story->Tap(Key::End);
    ASSERT_TRUE(log->IsShown());
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Log);
    EXPECT_EQ(log->Rows().size(), 100u);
    // The handle never gets shorter than 60.
    platform::RectTransform* bar = log->scrollBarBody.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->SizeDelta().y, 60);

    // Three lines up is "行98。"; the rewind asks first, and the Log key asks only after the
    // view's first five frames.
    for (int i = 0; i < 3; ++i)
        story->Tap(Key::Up);
    story->Step(10);
    // The position counts upwards from the newest entry, so 3 stands for id 101 - 3 = 98.
    EXPECT_EQ(log->Position(), 3);
    EXPECT_EQ(Sounds(MenuSe::Cursor), 3);
    story->Tap(Key::End);
    ASSERT_TRUE(log->IsConfirming());
    EXPECT_TRUE(story->Traced("dialog 0 yesno 巻き戻しますか？"));
    story->Step(30);
    story->Tap(Key::Left);  // from No to Yes
    story->Step(2);
    story->Tap(Key::Return);
    story->Step(5);
    EXPECT_TRUE(story->Traced("log rewind 98"));
    EXPECT_FALSE(log->IsShown());
    // The marker took the 100th place: the oldest line went.
    ASSERT_EQ(log->Logs().size(), 100u);
    // The marker was the 101st entry, so id 2 went and 3 is now the oldest. A nameId of -1 sets
    // the marker apart from the spoken lines here.
    EXPECT_EQ(log->Logs().front().textId, 3);
    EXPECT_EQ(log->Logs().back().nameId, -1);
    EXPECT_EQ(Backlog::RowText(log->Logs().back()), "●巻き戻し");
    story->Step(400);
    EXPECT_TRUE(story->Traced("fastforward start restore 98"));
    EXPECT_TRUE(story->Traced("fastforward stop target 98"));
    // The rows before the marker stay; the message reached follows it.
    const std::vector<Backlog::Log>& logs = log->Logs();
    ASSERT_EQ(logs.size(), 100u);
    EXPECT_EQ(logs[98].nameId, -1);
    EXPECT_EQ(logs[97].textId, 101);
    EXPECT_EQ(logs.back().textId, 98);
}

TEST_F(BacklogTest, RowsShowSpeakerVoiceChoicesAndWhatCanBeRewound) {
    // One entry of each kind: a voiced line with a speaker, a line that goes only to the log,
    // plain narration and a choice. Both answers lead to the same scene, so the test can go on
    // whichever is picked.
    Open(
        "*scene_00-01\n[オルレン] \"おはよう、（名前）。\" voice=2,7\nmsg \"記録だけの行。\" "
        "logonly\n"
        "\"地の文。\"\nselect\nchoice \"右へ\" scene_00-02\nchoice \"左へ\" scene_00-02\n"
        "endselect\n*scene_00-02\n\"その後。\"\nselect\nchoice \"もう一度\" end\nendselect\n"
        "========\n*end\n");
    GlobalData::SetPlayerName("ミナ");
    ReadTo("地の文。");
    story->Tap(Key::Return);
    story->Step(60);  // the choice is up
    ASSERT_TRUE(ChoiceMenuManager::selectWait);
    story->Tap(Key::End);
    ASSERT_TRUE(log->IsShown());
    // The choice still open has an entry too, as the newest row. The （名前） in the first line comes
    // out as the player's name.
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"おはよう、ミナ。", "記録だけの行。",
                                                    "地の文。", "＞（選択中）"}));
    platform::SceneObject* talk = log->Rows()[0];
    EXPECT_EQ(talk->Find("Name")->GetComponent<platform::Text>()->GetText(), "ミナ");
    // The open choice has nothing to play or rewind to.
    EXPECT_FALSE(log->VoiceButtonShown());
    EXPECT_FALSE(log->RewindButtonShown());
    // Gives the view one more frame after the tap before its position and buttons are read.
    auto press = [&](Key key) {
        story->Tap(key);
        story->Step();
    };
    const float home = log->scrollArea->AnchoredPosition().y;
    press(Key::Up);
    // The list moves down a row, so that the selected line stands in the bottom place.
    EXPECT_FLOAT_EQ(log->scrollArea->AnchoredPosition().y, home - (56 + 6));
    EXPECT_TRUE(log->RewindButtonShown()) << "a shown line can be rewound to";
    EXPECT_FALSE(log->VoiceButtonShown());
    press(Key::Up);
    EXPECT_FALSE(log->RewindButtonShown()) << "a line that was not shown cannot";
    press(Key::Up);
    EXPECT_TRUE(log->VoiceButtonShown());
    press(Key::Return);
    EXPECT_TRUE(story->Traced("log voice 2 7"));
    // The selection is already on the oldest of four rows, so the position stays at 3 and no wrap
    // to the newest takes place.
    press(Key::Up);  // the oldest: only NG
    EXPECT_EQ(log->Position(), 3);
    EXPECT_EQ(Sounds(MenuSe::NG), 1);

    // Closing gives the choice its input back and swallows the closing tap.
    story->Tap(Key::Escape);
    EXPECT_FALSE(log->IsShown());
    EXPECT_TRUE(log->Rows().empty());
    EXPECT_TRUE(TouchController::notap);
    // The log was opened over a choice, so input goes back to the menu context it came from.
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
    EXPECT_TRUE(story->Traced("log close"));

    // Deciding turns the open marker into the chosen text.
    story->Step(10);
    story->Tap(Key::Down);
    story->Step(8);
    story->Tap(Key::Return);
    ReadTo("その後。");
    story->Tap(Key::Return);
    story->Step(60);
    story->Tap(Key::End);
    const std::vector<std::string> rows = RowTexts();
    // Three lines, the answer picked, the line after it and the second choice, still open. The
    // first choice changed its own row and added no new one.
    ASSERT_EQ(rows.size(), 6u);
    // Which answer Down lands on is not fixed here, so the expected text follows the decision
    // found in the trace.
    EXPECT_EQ(rows[3], story->Traced("choice decide 0") ? "＞右へ" : "＞左へ");
    EXPECT_EQ(rows[5], "＞（選択中）");
}

TEST_F(BacklogTest, TheLogKeyIsIgnoredForTheViewsFirstFiveFrames) {
    Open(Messages(3));
    ReadTo("行2。");
    story->Tap(Key::End);
    ASSERT_TRUE(log->IsShown());
    // The selected line can already be rewound to, so the refusal below comes from the frame count
    // alone.
    ASSERT_TRUE(log->RewindButtonShown());
    story->Step();
    // Steps to the exact boundary: a tap at count 5 is still ignored, and the one after a further
    // frame opens the question.
    while (log->Frame() < 5)
        story->Step();
    story->Tap(Key::End);  // seen while the count is 5
    EXPECT_FALSE(log->IsConfirming());
    story->Step();
    story->Tap(Key::End);
    EXPECT_TRUE(log->IsConfirming());
}

TEST_F(BacklogTest, AnEmptyHistoryShowsNothingToActOn) {
    Open(Messages(1));
    log->ResetAll();
    // Show is called directly here, without the Log key, so the test sets the input context
    // itself.
    MyInput::ChangeContext(MyInput::Context::Log);
    log->Show();
    story->Step();
    EXPECT_TRUE(log->Rows().empty());
    EXPECT_FALSE(log->VoiceButtonShown());
    EXPECT_FALSE(log->RewindButtonShown());
    platform::RectTransform* bar = log->scrollBarBody.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->SizeDelta().y, 380) << "the whole handle";
    story->Tap(Key::Up);
    story->Tap(Key::Down);
    EXPECT_EQ(Sounds(MenuSe::NG), 2);
    // Moves past the first five frames, so that the End key below is refused because the history
    // is empty and not because it came too early.
    story->Step(10);
    story->Tap(Key::Return);
    story->Tap(Key::End);
    EXPECT_FALSE(log->IsConfirming());
    EXPECT_FALSE(story->Traced("log voice"));
    EXPECT_EQ(log->Position(), 0);
}

// The scale is the smaller of width / 960 and height / 540. 2400 × 1080 gives 2.5 and 2, so height
// decides; 1024 × 768 gives about 1.07 and 1.42, so width does; at 1280 × 720 both are equal.
TEST(BacklogScale, FollowsTheScreensNarrowerSide) {
    EXPECT_FLOAT_EQ(Backlog::CanvasScaleFor(2400, 1080), 2.0f);
    EXPECT_FLOAT_EQ(Backlog::CanvasScaleFor(1024, 768), 1024.0f / 960.0f);
    EXPECT_FLOAT_EQ(Backlog::CanvasScaleFor(1280, 720), 720.0f / 540.0f);
}

}  // namespace
