// The in-game menu over a story: its opening, the summary of the focused button, the jump-skip
// test, the confirmation, leaving for the story and ending the story for the title.

#include "menus/gamemenu/GameMenu.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "GameMenuFixture.h"
#include "content/AssetLoader.h"
#include "content/GlobalData.h"
#include "content/PlayingData.h"
#include "input/TouchController.h"
#include "menus/gamemenu/GameMenuButtonKindExt.h"
#include "platform/core/SceneObject.h"
#include "platform/io/File.h"
#include "platform/ui/Text.h"
#include "presentation/Backlog.h"
#include "presentation/ChoiceMenuManager.h"

namespace {

using platform::Key;
using K = GameMenuButtonKind;
using Strings = std::vector<std::string>;

// The helpers read the open menu through Menu(), which is null once the menu has closed, so
// Summary, Title and ConfirmShown may be called only while it is up.
class GameMenuTest : public testsupport::GameMenuFixture {
protected:
    GameMenu* Menu() const { return Current<GameMenu>(); }
    std::string Summary() const { return Menu()->summaryText->GetText(); }
    // The title is held by several texts with the same words; the first stands for them all, and
    // the opening test compares each one.
    std::string Title() const { return Menu()->titleText[0]->GetText(); }
    bool ConfirmShown() const { return Menu()->confirmDialog->ActiveSelf(); }
};

// Both choices lead to the same scene, so a test has to tell from the trace which one was decided,
// not from where the story goes.
class GameMenuChoiceTest : public testsupport::GameMenuFixture {
protected:
    GameMenuChoiceTest()
        : GameMenuFixture(R"(
*scene_00-01
"before"
select
choice "left" scene_00-02
choice "right" scene_00-02
endselect
*scene_00-02
"after"
jump end
========
*end
)") {}
    // Reads up to the choice and waits for it to show.
    void UpToTheChoice() {
        StartStory();
        // Reads on only when a message waits and otherwise lets frames pass. The limit of 300
        // keeps a story that never reaches its choice from hanging the test.
        for (int f = 0; f < 300 && !Global::ChoiceMenu()->IsShown(); ++f) {
            if (story.window->textWait) {
                Press(Key::Return);
            } else {
                story.Step();
            }
        }
        ASSERT_TRUE(Global::ChoiceMenu()->IsShown());
        story.Step(30);
    }
};

}  // namespace

TEST(GameMenuButtonKindExt, TextsOfEveryKindAndTheRangeOutside) {
    EXPECT_EQ(GameMenuButtonKindExt::GetText(K::JumpSkip), "JUMP/SKIP");
    EXPECT_EQ(GameMenuButtonKindExt::GetText(K::Memorabilia), "MEMORABILIA");
    EXPECT_EQ(GameMenuButtonKindExt::GetText(K::Top), "TOP");
    EXPECT_EQ(GameMenuButtonKindExt::GetDescription(K::Back), "ゲームに戻ります");
    EXPECT_EQ(GameMenuButtonKindExt::GetDescription(K::Load),
              "保存したセーブデータを\nロードします");
    EXPECT_EQ(GameMenuButtonKindExt::GetConfirm(K::JumpSkip), "次の選択肢まで\nスキップしますか？");
    EXPECT_EQ(GameMenuButtonKindExt::GetConfirm(K::Top), "タイトル画面に戻りますか？");
    // Kinds that act without asking give an empty text, which is a valid answer, unlike the
    // exception for kinds outside the range.
    for (K empty : {K::Save, K::Load, K::Option, K::Archives, K::Memorabilia, K::Back, K::Help})
        EXPECT_EQ(GameMenuButtonKindExt::GetConfirm(empty), "") << static_cast<int>(empty);
    // Yes and No belong to the enum but are buttons of the confirmation, not of the menu, so they
    // are refused just like a value of -1.
    for (K outside : {K::Yes, K::No, static_cast<K>(-1)}) {
        EXPECT_THROW(GameMenuButtonKindExt::GetText(outside), std::out_of_range);
        EXPECT_THROW(GameMenuButtonKindExt::GetDescription(outside), std::out_of_range);
        EXPECT_THROW(GameMenuButtonKindExt::GetConfirm(outside), std::out_of_range);
    }
}

TEST_F(GameMenuTest, OpeningFromTheStoryFocusesBackSilentlyWithOneOpenSound) {
    StartStory();
    // Drops what the story has asked for so far, so that the later check sees the opening alone.
    TakeSounds();
    OpenGameMenu();
    ASSERT_NE(Menu(), nullptr);
    EXPECT_TRUE(story.adv->menuWait);
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
    EXPECT_EQ(SelectedName(), "Icon6");
    EXPECT_EQ(Summary(), "ゲームに戻ります");
    for (const auto& title : Menu()->titleText)
        EXPECT_EQ(title->GetText(), "BACK");
    EXPECT_FALSE(ConfirmShown());
    EXPECT_EQ(TakeSounds(), Strings{"Open"});
    EXPECT_EQ(Menu()->ExternalSelection(), -1);
    EXPECT_EQ(Menu()->temperatureText->GetText(), std::to_string(menus->Temperature()) + "℃");

    // The player's moves sound; a selection by the program does not, and the next move does.
    Press(Key::Up);
    EXPECT_EQ(SelectedName(), "Icon3");
    EXPECT_EQ(Title(), "OPTION");
    EXPECT_EQ(TakeSounds(), Strings{"Input"});
    Menu()->SelectButton(K::Help);
    EXPECT_EQ(Title(), "HELP");
    EXPECT_EQ(TakeSounds(), Strings{});
    Press(Key::Right);
    EXPECT_EQ(Title(), "TOP");
    EXPECT_EQ(TakeSounds(), Strings{"Input"});
    EXPECT_THROW(Menu()->SelectButton(static_cast<K>(11)), std::out_of_range);
    EXPECT_THROW(Menu()->OnDecide(11), std::out_of_range);
    EXPECT_THROW(Menu()->OnChoice(-1), std::out_of_range);
}

// The refusal shows twice: the summary already says so when the icon gets the focus, and deciding
// then gives only the NG sound, with no confirmation and the focus unchanged.
TEST_F(GameMenuTest, JumpSkipOnAnUnreadMessageIsRefusedAndSaysSo) {
    StartStory();
    OpenGameMenu();
    Press(Key::Up, 2);
    ASSERT_EQ(SelectedName(), "Icon0");
    EXPECT_EQ(Title(), "JUMP/SKIP");
    EXPECT_EQ(Summary(), GameMenu::ngJumpSkip);
    TakeSounds();
    Press(Key::Return);
    EXPECT_EQ(TakeSounds(), Strings{"NG"});
    EXPECT_FALSE(ConfirmShown());
    EXPECT_EQ(SelectedName(), "Icon0");
}

TEST_F(GameMenuTest, JumpSkipOverReadTextAsksThenSkipsToTheFirstUnreadMessage) {
    // The first three messages were read in an earlier play.
    for (int id : {1, 2, 3})
        GlobalData::SetAlreadyRead(id);
    StartStory();
    OpenGameMenu();
    Press(Key::Up, 2);
    EXPECT_EQ(Summary(), GameMenuButtonKindExt::GetDescription(K::JumpSkip));
    TakeSounds();
    Press(Key::Return);
    EXPECT_TRUE(ConfirmShown());
    EXPECT_FALSE(Menu()->summaryDialog->ActiveSelf());
    EXPECT_EQ(Menu()->confirmText->GetText(), "次の選択肢まで\nスキップしますか？");
    // The focus begins on No, so a second Return by mistake does not confirm; Yes takes a
    // deliberate Left.
    EXPECT_EQ(SelectedName(), "No");
    EXPECT_EQ(TakeSounds(), Strings{"Confirm"});
    Press(Key::Left);
    EXPECT_EQ(SelectedName(), "Yes");
    Press(Key::Return);
    // Yes closes the menu at once, without the delay that leaving by Back has.
    EXPECT_EQ(menus->CurrentMenu(), nullptr);
    EXPECT_FALSE(story.adv->menuWait);
    story.Step(400);
    EXPECT_TRUE(story.Traced("fastforward start skip scene_00-01"));
    EXPECT_TRUE(story.Traced("fastforward stop unread 4"));
}

TEST_F(GameMenuTest, NoOrCancelOnTheConfirmationRefocusesItsButtonSilently) {
    StartStory();
    OpenGameMenu();
    Press(Key::Right, 2);
    ASSERT_EQ(SelectedName(), "Icon8");
    struct Case {
        const char* how;
        Key key;
    };
    // Return works here because No has the focus, while Escape cancels directly. Both rounds use
    // the same open menu, so the second also shows that the confirmation can be opened again after
    // a refusal.
    for (const Case& c : {Case{"No", Key::Return}, Case{"Cancel", Key::Escape}}) {
        SCOPED_TRACE(c.how);
        Press(Key::Return);
        ASSERT_TRUE(ConfirmShown());
        EXPECT_EQ(Menu()->ButtonData(), K::Top);
        // Removes the sound of opening the confirmation, so a cursor sound caused by the refocus
        // would stand out beside Cancel.
        TakeSounds();
        Press(c.key);
        EXPECT_FALSE(ConfirmShown());
        EXPECT_EQ(SelectedName(), "Icon8");
        EXPECT_EQ(Title(), "TOP");
        EXPECT_EQ(TakeSounds(), Strings{"Cancel"}) << "no cursor sound for the refocus";
        EXPECT_NE(menus->CurrentMenu(), nullptr);
    }
}

TEST_F(GameMenuTest, BackLeavesAfterTheHideAndItsTapDoesNotAdvanceTheStory) {
    StartStory();
    OpenGameMenu();
    // The flag is static and outlives a test, so it is cleared here to show that Back sets it, and
    // again below so that it does not hold up the story's own keys.
    TouchController::notap = false;
    TakeSounds();
    Press(Key::Return);  // Back is focused
    EXPECT_EQ(TakeSounds(), Strings{"Cancel"});
    EXPECT_TRUE(TouchController::notap);
    EXPECT_TRUE(Menu()->Leaving());
    // Within the 0.75 s the menu stays and the story waits.
    story.Step(40);
    EXPECT_NE(menus->CurrentMenu(), nullptr);
    EXPECT_TRUE(story.adv->menuWait);
    story.Step(8);
    EXPECT_EQ(menus->CurrentMenu(), nullptr);
    EXPECT_FALSE(story.adv->menuWait);
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Adv);
    EXPECT_EQ(PlayingData::CurrentState().position, 1) << "still the first message";
    TouchController::notap = false;
    // The story goes on from there.
    for (int f = 0; f < 120 && PlayingData::CurrentState().position == 1; ++f)
        Press(Key::Return);
    EXPECT_EQ(PlayingData::CurrentState().position, 2);
}

// Return on Back is also a tap that the story could take as its own, so that way sets notap;
// Escape is not, and the flag must stay clear or the player's next tap would be lost.
TEST_F(GameMenuTest, CancelOnAnIconLeavesWithoutSwallowingTheNextTap) {
    StartStory();
    OpenGameMenu();
    TouchController::notap = false;
    Press(Key::Up);
    Press(Key::Escape);
    EXPECT_FALSE(TouchController::notap);
    // Past the 45 frames of the hide, so the menu has to be gone.
    story.Step(50);
    EXPECT_EQ(menus->CurrentMenu(), nullptr);
    EXPECT_FALSE(story.adv->menuWait);
}

TEST_F(GameMenuChoiceTest, SaveWithAChoiceUpIsRefused) {
    UpToTheChoice();
    OpenGameMenu();
    ASSERT_NE(Current<GameMenu>(), nullptr);
    menus->ClearRequests();
    Current<GameMenu>()->SelectButton(K::Save);
    story.Step();
    Press(Key::Return);
    EXPECT_EQ(TakeSounds(), Strings{"NG"});
    EXPECT_NE(Current<GameMenu>(), nullptr);
    EXPECT_EQ(Asked("ShowSaveMenu"), 0);
}

TEST_F(GameMenuChoiceTest, TopWithAChoiceUpEndsTheStoryForTheTitle) {
    UpToTheChoice();
    ASSERT_GT(story.backlog->Logs().size(), 0u);
    // With the file deleted first, its presence at the end proves that leaving for the title wrote
    // it anew.
    platform::File::Delete(story.saves / "glb");
    OpenGameMenu();
    Current<GameMenu>()->SelectButton(K::Top);
    story.Step();
    Press(Key::Return);
    ASSERT_TRUE(Current<GameMenu>()->confirmDialog->ActiveSelf());
    Press(Key::Left);
    // Cleared just before Yes is decided, so that the first request read below is one made by that
    // decision.
    menus->ClearRequests();
    Press(Key::Return);
    EXPECT_FALSE(Global::ChoiceMenu()->IsShown());
    ASSERT_EQ(Asked("ShowTopMenu"), 1);
    EXPECT_EQ(menus->Requests().front().value, 0) << "GAME START selected";
    EXPECT_EQ(menus->Current(), MenuManager::MenuKind::TopMenu);
    EXPECT_TRUE(platform::File::Exists(story.saves / "glb"));
    EXPECT_EQ(story.backlog->Logs().size(), 0u);
    EXPECT_FALSE(story.adv->isAdv);
    EXPECT_FALSE(story.adv->menuWait);
    EXPECT_TRUE(story.adv->isEnd);
}

// Without a choice the input goes back to the story when the menu closes; here it has to stay in
// the menu context, because the choice still on screen takes its keys from there.
TEST_F(GameMenuChoiceTest, LeavingWhileAChoiceShowsKeepsTheChoiceAndTheMenuInput) {
    UpToTheChoice();
    OpenGameMenu();
    Press(Key::Escape);
    story.Step(50);
    EXPECT_EQ(menus->CurrentMenu(), nullptr);
    EXPECT_TRUE(Global::ChoiceMenu()->IsShown());
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
    // The choice is still there to be decided.
    Press(Key::Down, 2);
    Press(Key::Return);
    story.Step(60);
    // The trace names the entry decided, which shows that the keys reached the choice after the
    // menu had closed.
    EXPECT_TRUE(story.Traced("choice decide 1"));
}
