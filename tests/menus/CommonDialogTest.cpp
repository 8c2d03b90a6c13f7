// The yes/no dialog on the story screen, driven through the menu input as the player drives it.

#include "menus/dialogs/CommonDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuStories.h"
#include "engine/AdvMain2.h"
#include "engine/GameComponents.h"
#include "input/MyInput.h"
#include "menus/host/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/ChoiceMenuManager.h"
#include "support/MenuInput.h"
#include "support/StoryWorld.h"

namespace {

using platform::Key;

// Records what the dialog answers.
class Receiver final : public platform::Component, public CommonDialog::IDialogResult {
public:
    // Answers are appended, not overwritten, so a second answer shows up as a larger results size.
    void OnDialogResult(bool yes, int tag) override { results.push_back({yes, tag}); }
    std::vector<std::pair<bool, int>> results;
};

// Runs the dialog on a story scene whose menu host records its requests. Open creates a dialog
// that reports to receiver, Press sends keys to it, and Sounds counts the menu sounds requested
// since the last ClearRequests.
class CommonDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameComponents::Register();
        events = testsupport::MenuInput::MakeEventSystem();
        story.MakeScene();
        receiver = platform::SceneObject::Create("Receiver")->AddComponent<Receiver>();
    }
    // The tag comes back unchanged with the answer; yesNo false gives the form with a single
    // button. The frame stepped at the end lets the first selection take place, so keys pressed
    // afterwards have a button to act on.
    CommonDialog* Open(bool yesNo, int tag) {
        CommonDialog* d = story.adv->commonDialogPrefub.Instantiate<CommonDialog>(
            story.adv->advUiCanvas->Owner());
        EXPECT_NE(d, nullptr);
        if (d) d->SetDialogData(receiver, "本当に？", tag, yesNo);
        story.Step();
        return d;
    }
    // The further step gives an answered dialog time to be destroyed and the input context time to
    // change before the test looks.
    void Press(Key key) {
        story.Tap(key);
        story.Step();
    }
    int Sounds(MenuSe se) const {
        int n = 0;
        // The comparison yields a bool, so each matching request adds one.
        for (const auto& r : story.menus->Requests())
            n += r.operation == "PlayMenuSe" && r.value == static_cast<int32_t>(se);
        return n;
    }
    platform::SceneObject* Selected() const { return events->CurrentSelectedGameObject(); }

    testsupport::StoryWorld story{testsupport::kTwoLineStory};
    platform::EventSystem* events = nullptr;
    Receiver* receiver = nullptr;
};

}  // namespace

TEST_F(CommonDialogTest, AskingSelectsNoFirstAndEachButtonAnswersWithItsSound) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        bool yes;
        MenuSe sound;
    };
    // No is selected first, so Return alone refuses; Left has to move to Yes before Return can
    // accept. Escape refuses without moving.
    const std::vector<Case> cases{
        {"Ok on the first selection is No", {Key::Return}, false, MenuSe::Cancel},
        {"moving to Yes and Ok is yes", {Key::Left, Key::Return}, true, MenuSe::Decide},
        {"cancelling is no", {Key::Escape}, false, MenuSe::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        receiver->results.clear();
        // Cleared before Open, because opening requests a sound that is counted below.
        story.menus->ClearRequests();
        CommonDialog* d = Open(true, 7);
        ASSERT_NE(d, nullptr);
        // The Ref turns false when the dialog is destroyed, whereas the plain pointer d would be
        // left dangling after the answer.
        platform::Ref<CommonDialog> alive(d);
        EXPECT_EQ(d->summaryText->GetText(), "本当に？");
        EXPECT_TRUE(d->noButton->Owner()->ActiveInHierarchy());
        EXPECT_EQ(Selected(), d->noButton->Owner());
        EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
        // The dialog's own first selection sounds like a cursor move, once.
        EXPECT_EQ(Sounds(MenuSe::Input), 1);
        for (Key k : c.keys)
            Press(k);
        ASSERT_EQ(receiver->results.size(), 1u);
        EXPECT_EQ(receiver->results[0], (std::pair<bool, int>{c.yes, 7}));
        EXPECT_EQ(Sounds(c.sound), 1);
        // Opening accounts for one Input sound and a cursor move for another: Left then Return
        // gives 2, a single key gives 1.
        EXPECT_EQ(Sounds(MenuSe::Input), c.keys.size() > 1 ? 2 : 1);
        EXPECT_FALSE(alive);
        EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Adv);
    }
}

TEST_F(CommonDialogTest, TellingHidesNoAndSelectsYesAndCancellingStillAnswersNo) {
    // Both keys close the dialog, but the answers differ: Return on the selected Yes gives {true,
    // 4}, and Escape gives {false, 4} even though the No button is hidden.
    for (const Key key : {Key::Return, Key::Escape}) {
        receiver->results.clear();
        CommonDialog* d = Open(false, 4);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->noButton->Owner()->ActiveInHierarchy());
        EXPECT_EQ(Selected(), d->yesButton->Owner());
        Press(key);
        ASSERT_EQ(receiver->results.size(), 1u);
        EXPECT_EQ(receiver->results[0], (std::pair<bool, int>{key == Key::Return, 4}));
    }
}

TEST_F(CommonDialogTest, ADialogAnswersOnceAndReportsBeforeItGoes) {
    // The handlers are called directly here, not through keys, because several answers must fall
    // into one frame, before the dialog is destroyed.
    CommonDialog* d = Open(true, 1);
    ASSERT_NE(d, nullptr);
    platform::Ref<CommonDialog> alive(d);
    story.menus->ClearRequests();
    // Two answers in the frame before the dialog is destroyed: only the first counts.
    EXPECT_EQ(d->OnDecide(CommonDialog::yesButtonID), MenuSe::Decide);
    EXPECT_TRUE(alive) << "the answer comes first, the destruction at the end of the frame";
    // None means no sound is requested for a late answer, and the receiver hears nothing more,
    // whichever button it comes from.
    EXPECT_EQ(d->OnCancel(CommonDialog::noButtonID), MenuSe::None);
    EXPECT_EQ(d->OnDecide(CommonDialog::yesButtonID), MenuSe::None);
    ASSERT_EQ(receiver->results.size(), 1u);
    EXPECT_EQ(receiver->results[0], (std::pair<bool, int>{true, 1}));
    story.Step();
    EXPECT_FALSE(alive);
    // Checked again after the destruction, which must not send an answer of its own.
    EXPECT_EQ(receiver->results.size(), 1u);
}

TEST_F(CommonDialogTest, TheInputContextComesBackOnlyWhenTheDialogMayGiveIt) {
    struct Case {
        const char* name;
        bool changeContext;
        bool choiceWaits;
        MyInput::Context after;
    };
    // The menu input is given back when changeContext is set and no choice is waiting; either
    // condition failing leaves the context at Menu.
    const Case cases[] = {
        {"the story gets its input back", true, false, MyInput::Context::Adv},
        {"a waiting choice keeps the menu input", true, true, MyInput::Context::Menu},
        {"an owner that keeps its context", false, false, MyInput::Context::Menu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        receiver->results.clear();
        // Sets a known start for each case, since the one before may have ended in Menu. The third
        // case starts from Log, so ending in Menu shows that the dialog went neither to Adv nor
        // back to where it began.
        MyInput::ChangeContext(c.changeContext ? MyInput::Context::Adv : MyInput::Context::Log);
        // Open is not used because changeContext has to be set between creating the dialog and
        // SetDialogData.
        CommonDialog* d = story.adv->commonDialogPrefub.Instantiate<CommonDialog>(
            story.adv->advUiCanvas->Owner());
        ASSERT_NE(d, nullptr);
        d->changeContext = c.changeContext;
        d->SetDialogData(receiver, "?", 0, true);
        // The menu input is taken at once, before a frame has run and even with changeContext
        // false; the flag matters for giving it back.
        EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
        story.Step();
        // Set after opening and held through the step that destroys the dialog. It is static, so
        // it is reset below or it would leak into the next case and other tests.
        ChoiceMenuManager::selectWait = c.choiceWaits;
        d->OnCancel(CommonDialog::noButtonID);
        story.Step();
        ChoiceMenuManager::selectWait = false;
        ASSERT_EQ(receiver->results.size(), 1u);
        EXPECT_EQ(MyInput::CurrentContext(), c.after);
    }
}
