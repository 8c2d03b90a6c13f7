// The help screen: its return button and Cancel go back to the in-game menu; with the title as
// parent it cannot go back and stays, silent.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TopMenuFixture.h"
#include "input/UiSelectHandler.h"
#include "menus/title/HelpMenu.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "support/LogCapture.h"

using platform::Key;

namespace {

class HelpMenuTest : public testsupport::TopMenuFixture {
protected:
    // The parent is set before the screen is shown, as in every test here that depends on it. The
    // opening frames are then stepped through and the requests they caused dropped, so Requests()
    // later holds just what the test's own keys did. EXPECT_NE only records a failure and goes on,
    // so callers wrap the call in ASSERT_NE before they use help.
    HelpMenu* OpenHelp(ParentMenu parent) {
        MenuManager::parentMenu = parent;
        MenuManager::ShowHelpMenu();
        help = host->CurrentMenu() ? host->CurrentMenu()->GetComponent<HelpMenu>() : nullptr;
        EXPECT_NE(help, nullptr);
        story.Step(OpeningFrames);
        host->ClearRequests();
        return help;
    }
    HelpMenu* help = nullptr;
};

TEST_F(HelpMenuTest, ShowsThePhonePictureAndSelectsTheReturnButton) {
    ASSERT_NE(OpenHelp(ParentMenu::GameMenu), nullptr);
    EXPECT_TRUE(help->smpImage->Owner()->ActiveSelf());
    EXPECT_FALSE(help->switchImage->Owner()->ActiveSelf());
    EXPECT_EQ(Selected(), help->returnButton->Owner());
    const auto* handler = help->returnButton->Owner()->GetComponent<UiSelectHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->SingleClickMode()) << "one tap goes back";
    EXPECT_EQ(handler->UiCallbackArg(), HelpMenu::returnButtonID);
    // No sound is asked for when the return button gets the focus.
    EXPECT_EQ(help->OnChoice(HelpMenu::returnButtonID), MenuSe::None);
}

TEST_F(HelpMenuTest, TheReturnButtonAndCancelGoBackToTheInGameMenu) {
    // Each key needs a screen of its own, since the first one already leaves the help.
    for (const Key key : {Key::Return, Key::Escape}) {
        ASSERT_NE(OpenHelp(ParentMenu::GameMenu), nullptr);
        Press(key);
        // (the in-game menu then sounds its own opening)
        std::vector<std::string> got = Requests();
        // Only the first two requests count. The minimum keeps resize from padding a shorter list
        // with empty strings, which would blur the failure message.
        got.resize(std::min<size_t>(got.size(), 2));
        // The order is part of the check: the menu is shown first, then Cancel sounds.
        const std::vector<std::string> expected{"ShowGameMenu 7", "se Cancel"};
        EXPECT_EQ(got, expected) << static_cast<int>(key);
    }
}

TEST_F(HelpMenuTest, WithTheTitleAsParentItStaysAndPlaysNothing) {
    ASSERT_NE(OpenHelp(ParentMenu::TopMenu), nullptr);
    testsupport::LogCapture log;
    Press(Key::Escape);
    Press(Key::Return);
    EXPECT_EQ(Requests(), std::vector<std::string>{});
    // Two presses leave two log lines, so the refused return is reported although the player hears
    // nothing.
    EXPECT_EQ(log.Count("HelpMenu"), 2);
    EXPECT_EQ(host->Current(), MenuManager::MenuKind::HelpMenu);
    // Another button's decision answers Cancel and does nothing.
    EXPECT_EQ(help->OnDecide(3), MenuSe::Cancel);
    EXPECT_EQ(host->Current(), MenuManager::MenuKind::HelpMenu);
}

}  // namespace
