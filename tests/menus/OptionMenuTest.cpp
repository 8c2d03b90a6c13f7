// The options screen and its System page, from the real template over the story scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "OptionMenuFixture.h"
#include "content/Util.h"
#include "menus/options/OptionMenuTabButtonKindExt.h"
#include "menus/options/OptionSystemMenu.h"
#include "menus/options/OptionSystemMenuButtonExt.h"
#include "menus/options/OptionSystemModeChange.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/AutoSleep.h"
#include "presentation/TextWindow2.h"
#include "support/LogCapture.h"

namespace {

using platform::Key;
using S = MenuSe;

// Short cuts to the System page and to the saved options. System and Row go through the menu
// pointer, so a test must have opened the screen first. Row takes 0 to 6, where 6 is the automatic
// sleep row that the phone layout hides.
class OptionMenuTest : public testsupport::OptionMenuFixture {
protected:
    OptionSystemMenu* System() const { return menu->systemMenu.Get(); }
    platform::Selectable* Row(int i) const {
        return System()->systemButtons[static_cast<size_t>(i)].Get();
    }
    // Empty when nothing has been saved, which is how the tests tell that no write has happened
    // yet.
    std::string EnvFile() const { return story.SavedFile("env"); }
    // Removing a file that does not exist is no error, so this can run before the first save.
    void DeleteEnv() const { std::filesystem::remove(story.saves / "env"); }
};

}  // namespace

TEST_F(OptionMenuTest, TitlesAndKindsOutsideTheirRangeAreRefused) {
    EXPECT_EQ(OptionMenuTabButtonKindExt::GetText(OptionMenuTabButtonKind::Voice), "VOICE");
    // Return is a member of the same enum but has no title, so it is refused like a number out of
    // range.
    EXPECT_THROW(OptionMenuTabButtonKindExt::GetText(OptionMenuTabButtonKind::Return),
                 std::out_of_range);
    EXPECT_THROW(
        OptionSystemMenuButtonExt::GetDescription(static_cast<OptionSystemMenuButtonKind>(7)),
        std::out_of_range);
    ASSERT_NE(Open(), nullptr);
    // 5 is the first tab number refused; 4 just below it is still accepted.
    EXPECT_THROW(menu->ChangeTab(5), std::out_of_range);
    EXPECT_NO_THROW(menu->ChangeTab(4));
}

TEST_F(OptionMenuTest, OpensOnSystemWithItsFirstRowAndTheTabLit) {
    ASSERT_NE(Open(), nullptr);
    // The template opens in its phone layout here, so the phone tab bar is shown in place of the
    // other one. The tests of tab order and row height below depend on this.
    EXPECT_TRUE(menu->SmartPhone());
    EXPECT_FALSE(menu->tabObj->ActiveSelf());
    EXPECT_TRUE(menu->smartPhoneTabObj->ActiveSelf());
    EXPECT_EQ(menu->subFolderTitle->GetText(), "SYSTEM");
    EXPECT_TRUE(System()->Owner()->ActiveSelf());
    EXPECT_FALSE(menu->soundMenu->Owner()->ActiveSelf());
    EXPECT_EQ(Selected(), Row(0)->Owner());
    EXPECT_FLOAT_EQ(Alpha(Row(0)), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(Row(1)), OptionSystemMenu::defaultAlpha);
    // Reads the alpha of the tab's own image: the current tab has changeAlpha, while an unselected
    // one is fully transparent.
    const auto tabAlpha = [&](int i) {
        return menu->smartPhoneTabButtons[static_cast<size_t>(i)]
            ->Owner()
            ->GetComponent<platform::Image>()
            ->GetColor()
            .a;
    };
    EXPECT_FLOAT_EQ(tabAlpha(0), OptionMenu::changeAlpha);
    EXPECT_FLOAT_EQ(tabAlpha(1), 0.0f);
    EXPECT_EQ(System()->summaryText->GetText(),
              OptionSystemMenuButtonExt::GetDescription(OptionSystemMenuButtonKind::SkipMode));
}

TEST_F(OptionMenuTest, PrevAndNextCycleOverThePhoneTabsWithTheTitle) {
    ASSERT_NE(Open(), nullptr);
    struct Step {
        Key key;
        int tab;
        const char* title;
    };
    // The phone cycle covers tabs 0, 1 and 2. PageUp from 0 wraps to 2 and PageDown from 2 wraps
    // to 0, so the config page is not reached this way.
    const std::vector<Step> steps{{Key::PageUp, 2, "VOICE"},
                                  {Key::PageDown, 0, "SYSTEM"},
                                  {Key::PageDown, 1, "SOUND"},
                                  {Key::PageDown, 2, "VOICE"},
                                  {Key::PageDown, 0, "SYSTEM"}};
    for (const Step& s : steps) {
        Press(s.key);
        EXPECT_EQ(menu->SelectTabID(), s.tab);
        EXPECT_EQ(menu->subFolderTitle->GetText(), s.title);
        EXPECT_EQ(menu->voiceMenu->Owner()->ActiveSelf(), s.tab == 2);
        EXPECT_FALSE(menu->configMenu->Owner()->ActiveSelf());
    }
    // VOICE is entered by the first step and again by the fourth.
    EXPECT_EQ(Traced("options tab VOICE"), 2);
}

TEST_F(OptionMenuTest, CancelOnATabIsSilentAndLeavesTheScreenOpen) {
    ASSERT_NE(Open(), nullptr);
    menu->ChangeTab(1);
    for (int tab = 0; tab < 4; ++tab)
        EXPECT_EQ(menu->OnCancel(tab), S::None);
    // Lets a frame pass before the trace is read, so that a write put off until then would be
    // counted.
    story.Step();
    EXPECT_EQ(Traced("options env"), 0);
    EXPECT_TRUE(menu);
}

TEST_F(OptionMenuTest, UpFromTheFirstRowReachesReturnAndDownComesBack) {
    ASSERT_NE(Open(), nullptr);
    Press(Key::Up);
    EXPECT_EQ(Selected(), menu->returnButton->Owner());
    // With the return button selected no row may stay lit. Six rows are checked, as the seventh is
    // hidden in this layout.
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(Alpha(Row(i)), OptionSystemMenu::defaultAlpha);
    EXPECT_EQ(menu->returnButton->GetNavigation().selectOnDown.Get(), Row(0));
    Press(Key::Down);
    EXPECT_EQ(Selected(), Row(0)->Owner());
    EXPECT_FLOAT_EQ(Alpha(Row(0)), 1.0f);
}

TEST_F(OptionMenuTest, LeavingWritesEnvOnceAndReturnsToTheParent) {
    struct Case {
        ParentMenu parent;
        Key key;
        const char* shown;
    };
    const std::vector<Case> cases{
        {ParentMenu::TopMenu, Key::Escape, "ShowTopMenu"},
        {ParentMenu::GameMenu, Key::Escape, "ShowGameMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The file and the records of the previous round are cleared, so what is found below comes
        // from this case alone.
        DeleteEnv();
        story.trace.clear();
        story.menus->ClearRequests();
        ASSERT_NE(Open(), nullptr);
        // Set after opening, over the TopMenu that SetUp chose: the parent is looked up on
        // leaving, not remembered from the opening.
        MenuManager::parentMenu = c.parent;
        // A Ref turns false once its object is destroyed, which the raw menu pointer cannot show.
        platform::Ref<OptionMenu> alive(menu);
        // Opening the screen must not write the options by itself.
        EXPECT_TRUE(EnvFile().empty());
        Press(c.key);
        // The host replaced the screen by its parent with the Option button selected.
        int shown = 0;
        // Each matching request adds one, so a total of 1 also rules out a parent shown twice.
        for (const auto& r : story.menus->Requests())
            shown += r.operation == c.shown && r.value == 3;
        EXPECT_EQ(shown, 1);
        Close();
        EXPECT_FALSE(alive);
        // Counted after the screen is destroyed, so leaving by key and being destroyed must
        // together make one write, not two.
        EXPECT_EQ(Traced("options env"), 1);
        EXPECT_FALSE(EnvFile().empty());
        EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::Cancel});
    }
}

TEST_F(OptionMenuTest, AParentItCannotReturnToKeepsTheScreenSilently) {
    ASSERT_NE(Open(), nullptr);
    // A value that names no parent menu. Escape then logs an error and does nothing else: no
    // Cancel sound and no write.
    MenuManager::parentMenu = static_cast<ParentMenu>(7);
    // Must exist before the key is pressed to catch the error.
    testsupport::LogCapture log;
    Press(Key::Escape);
    EXPECT_TRUE(menu);
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_EQ(Traced("options env"), 0);
    EXPECT_FALSE(log.Errors().empty());
}

TEST_F(OptionMenuTest, ClosingTheWindowWithTheScreenOpenStillWritesEnv) {
    {
        // The application's shutdown takes its whole world down, the open menu with it, while
        // the records live on.
        platform::World window;
        // While the scope lives, new objects go to this window instead of the story's world, so
        // they end with the window.
        platform::World::ConstructionScope scope(window);
        MyInput::Instance();
        auto* open =
            platform::Template::Load(OptionMenu::TemplateName).Instantiate<OptionMenu>(nullptr);
        ASSERT_NE(open, nullptr);
        open->ChangeTab(3);
        window.StepFrames(2);
        // The records are changed directly, with no key pressed, so the saved text shows that the
        // write takes the values as they are at shutdown.
        env.optionSystemData.textSpeed = 3;
        env.optionKeyConfigData.skip = ConfigKeyType::X;
        env.optionKeyConfigData.menu = ConfigKeyType::R;
        EXPECT_TRUE(EnvFile().empty());
    }
    // The block has ended and destroyed the window with the menu in it. The records belong to the
    // fixture and are still there for the menu to save.
    const std::string saved = EnvFile();
    EXPECT_NE(saved.find("\"textSpeed\":3"), std::string::npos) << saved;
}

TEST_F(OptionMenuTest, SystemMenuResetsWithNGOnlyWhenEverythingIsDefault) {
    struct Case {
        const char* name;
        void (*change)(OptionSystemData&);
        MenuSe sound;
    };
    // NG means there was nothing to reset. Automatic sleep counts as a change even though its row
    // is hidden on the phone, so turning it off alone gives Decide.
    const std::vector<Case> cases{
        {"all defaults", [](OptionSystemData&) {}, S::NG},
        {"only automatic sleep off", [](OptionSystemData& o) { o.automaticSleep = false; },
         S::Decide},
        {"a speed off its default", [](OptionSystemData& o) { o.textSpeed = 2; }, S::Decide},
    };
    ASSERT_NE(Open(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(env.optionSystemData);
        // Drops earlier sounds, leaving only the one for the reset key.
        TakeSounds();
        Press(Key::Home);
        EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{c.sound});
        EXPECT_EQ(env.optionSystemData, OptionSystemData{});
        // The gauge of row 3 must read 8 after a reset, whether or not there was anything to
        // change.
        auto* gauge = Row(3)->Owner()->GetComponent<GaugeButtonBase>();
        EXPECT_EQ(gauge->GetGaugeValue(), 8);
    }
}

TEST_F(OptionMenuTest, WindowAlphaReachesTheMessageWindowAtOnce) {
    ASSERT_NE(Open(), nullptr);
    // Four steps down from row 0 reach row 4, the window alpha. Their cursor sounds are dropped
    // before the key under test.
    Press(Key::Down, 4);
    TakeSounds();
    Press(Key::Left);
    // The option counts tenths: Left takes 10 to 9, and both the text and the name window get 9 /
    // 10 = 0.9 without the screen being closed.
    EXPECT_EQ(env.optionSystemData.textWindowAlpha, 9);
    EXPECT_FLOAT_EQ(story.window->textWindow->GetColor().a, 0.9f);
    EXPECT_FLOAT_EQ(story.window->nameWindow->GetColor().a, 0.9f);
    // One step of this gauge sounds Cursor twice, where a two-choice row sounds it once.
    EXPECT_EQ(TakeSounds(), (std::vector<MenuSe>{S::Cursor, S::Cursor}));
    // Right steps back up; Left at 0 stays with NG.
    Press(Key::Right);
    EXPECT_FLOAT_EQ(story.window->textWindow->GetColor().a, 1.0f);
}

TEST_F(OptionMenuTest, EitherDirectionTogglesATwoChoiceRowAndPointerSubmitDoesNot) {
    ASSERT_NE(Open(), nullptr);
    env.optionSystemData.skipMode = true;
    auto* mode = Row(0)->Owner()->GetComponent<OptionSystemModeChange>();
    const auto caption = [](platform::Button* b) {
        return b->Owner()->GetChild(0)->GetComponent<platform::Text>()->GetColor().a;
    };
    // Starting from true, the three keys give false, true, false. Left is pressed twice to show
    // that it flips the value instead of choosing the left side.
    for (Key key : {Key::Left, Key::Left, Key::Right}) {
        const bool before = env.optionSystemData.skipMode;
        Press(key);
        EXPECT_EQ(env.optionSystemData.skipMode, !before);
        // The right caption is lit when skip mode is on and the left when it is off; the other one
        // drops to 0.25.
        EXPECT_FLOAT_EQ(caption(mode->rightButton.Get()), before ? 0.25f : 1.0f);
        EXPECT_FLOAT_EQ(caption(mode->leftButton.Get()), before ? 1.0f : 0.25f);
        EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::Cursor});
    }
    const bool kept = env.optionSystemData.skipMode;
    platform::PointerEventData tap(events);
    // A pointer submit on the row itself changes nothing and is silent, so a tap counts only on
    // one of the two side buttons.
    System()->OnButtonClick(tap, 0);
    EXPECT_EQ(env.optionSystemData.skipMode, kept);
    // A tap on a side chooses that side.
    mode->leftButton->OnClick().Invoke();
    EXPECT_FALSE(env.optionSystemData.skipMode);
    // The value is false before both taps, so neither changes it, yet each sounds Cursor. Tapping
    // a side again must not toggle it.
    mode->leftButton->OnClick().Invoke();
    EXPECT_FALSE(env.optionSystemData.skipMode);
    EXPECT_EQ(TakeSounds(), (std::vector<MenuSe>{S::Cursor, S::Cursor}));
}

TEST_F(OptionMenuTest, PhoneLayoutHidesAutomaticSleepAndMakesRowsEightyHigh) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Row(6)->Owner()->ActiveSelf());
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(Row(i)->Owner()->GetComponent<platform::RectTransform>()->SizeDelta().y,
                        80.0f);
    }
    // Five steps reach row 5. The sixth has nowhere to go, because the hidden row 6 takes no
    // selection.
    Press(Key::Down, 6);
    EXPECT_EQ(Selected(), Row(5)->Owner());
}

TEST_F(OptionMenuTest, AutomaticReadingKeepsTheScreenAwakeOnlyWhenAskedTo) {
    struct Case {
        bool automaticSleep;
        TextWindow2::Mode mode;
        bool disabled;
    };
    // With automatic sleep on, even Auto reading leaves the device free to sleep. With it off,
    // Auto, Skip and NonStop keep the screen awake, and Normal does not.
    const std::vector<Case> cases{
        {true, TextWindow2::Mode::Auto, false},    {false, TextWindow2::Mode::Auto, true},
        {false, TextWindow2::Mode::Skip, true},    {false, TextWindow2::Mode::NonStop, true},
        {false, TextWindow2::Mode::Normal, false},
    };
    for (const Case& c : cases) {
        // The flag is static, so it is cleared before each case to keep one from leaking into the
        // next.
        AutoSleep::EndDisabled();
        // Set before the mode changes, since ChangeMode is where the option takes effect.
        env.optionSystemData.automaticSleep = c.automaticSleep;
        story.window->ChangeMode(c.mode);
        EXPECT_EQ(AutoSleep::Disabled(), c.disabled);
        // Going back to Normal must release the screen again, whichever mode held it awake.
        story.window->ChangeMode(TextWindow2::Mode::Normal);
        EXPECT_FALSE(AutoSleep::Disabled());
    }
}

TEST_F(OptionMenuTest, TheHostOpensItFromTheTitleAndTheGameMenuAndTakesItBack) {
    // The host builds the screen from this slot, so here the test goes through the host and does
    // not call Open.
    story.menus->templates[static_cast<size_t>(MenuManager::Slot::Option)] =
        platform::Template::Load(OptionMenu::TemplateName);
    struct Case {
        bool fromGame;
        const char* back;
        MenuManager::MenuKind kind;
    };
    const std::vector<Case> cases{{false, "ShowTopMenu", MenuManager::MenuKind::TopMenu},
                                  {true, "ShowGameMenu", MenuManager::MenuKind::GameMenu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back);
        story.trace.clear();
        story.menus->ClearRequests();
        if (c.fromGame) {
            // Opened on a button other than OPTION, so a later request with value 3 can only come
            // from the return.
            MenuManager::ShowGameMenu(GameMenuButtonKind::Back);
        } else {
            MenuManager::ShowTopMenu(TopMenuButtonKind::GameStart);
        }
        story.Step(2);
        // The stand-in parent's OPTION.
        Press(Key::Home);
        ASSERT_NE(story.menus->CurrentMenu(), nullptr);
        // The host makes a new screen in each round, so the pointer is taken afresh.
        menu = story.menus->CurrentMenu()->GetComponent<OptionMenu>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(story.menus->Current(), MenuManager::MenuKind::OptionMenu);
        EXPECT_EQ(menu->SelectTabID(), 0);
        // Without Open the test has to wait out the opening fade itself before keys are heard.
        story.Step(OpeningFrames);
        EXPECT_EQ(Selected(), Row(0)->Owner());
        Press(Key::Right);  // skip mode on
        Press(Key::Escape);
        EXPECT_EQ(story.menus->Current(), c.kind);
        int back = 0;
        for (const auto& r : story.menus->Requests())
            back += r.operation == c.back && r.value == 3;
        EXPECT_EQ(back, 1);
        // The replaced screen gets a frame to go away, and its write must be in the trace by then.
        story.Step();
        EXPECT_EQ(Traced("options env"), 1);
        EXPECT_NE(EnvFile().find("\"skipMode\""), std::string::npos);
        // The records outlive the screen and Right toggles, so without this the second round would
        // switch skip mode off.
        env.optionSystemData.skipMode = false;
    }
}
