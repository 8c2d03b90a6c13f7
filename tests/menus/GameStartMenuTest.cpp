// The episode selection from its template, opened through the menu host over a story whose
// labels are the episodes' start labels, and driven through the menu input.

#include "menus/episodes/GameStartMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "content/ContentsDatabase.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "input/MyInput.h"
#include "menus/episodes/GameStartMenuButtonKindExt.h"
#include "menus/episodes/GameStartMenuEpisodeContent.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/AssetPaths.h"
#include "platform/assets/SceneLoader.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/io/File.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/TextWindow2.h"
#include "support/LogCapture.h"
#include "support/MenuInput.h"
#include "support/StoryWorld.h"

namespace {

using platform::Key;
using K = GameStartMenuButtonKind;

// Every episode's start label with one message, except those left out.
std::string Story(const std::vector<int>& without = {}) {
    std::string s;
    for (int k = 0; k <= 28; ++k) {
        if (std::find(without.begin(), without.end(), k) != without.end()) continue;
        char label[32];
        // For k = 7 this gives "*scene_07-01" and a newline; the two-digit padding has to match
        // what GameStartMenuButtonKindExt::StartLabel answers, or a decided episode would not find
        // its label. The widest result is 13 characters plus the terminator, well within the
        // buffer.
        std::snprintf(label, sizeof label, "*scene_%02d-01\n", k);
        s += label;
        // Each episode jumps to the shared end label, so a started episode cannot run on into the
        // next one's message.
        s += "\"episode " + std::to_string(k) + "\"\njump end\n";
    }
    return s + "========\n*end\n";
}

// Frames until the opening fade has handed input to the menu.
constexpr int kOpening = 14;

// Fixture for the episode selection screen. A test first writes the progress records, then calls
// Open, presses keys and reads the result from the menu's objects or from the event trace of the
// story world. SetUp opens no menu itself, so a test may set records freely or watch the very
// first frames.
class GameStartMenuTest : public ::testing::Test {
protected:
    // The labels to leave out are passed through to Story, so a derived fixture can run the same
    // screen over an incomplete story.
    explicit GameStartMenuTest(const std::vector<int>& without = {}) : story(Story(without)) {}

    void SetUp() override {
        events = testsupport::MenuInput::MakeEventSystem();
        story.MakeScene();
        // A failed assertion in SetUp makes googletest skip the test body, so no test runs on an
        // empty catalogue.
        ASSERT_TRUE(story.contents.Load(platform::AssetPaths::DataFolder() + "/contents.json"));
        // The template has to be in its slot before Open, since ShowGameStartMenu is given nothing
        // but the button to select.
        story.menus->templates[static_cast<size_t>(MenuManager::Slot::GameStart)] =
            platform::Template::Load("GameStartMenu");
    }

    // Reads the menu pointer afresh from the current menu on each call, so a test that opens the
    // screen twice looks at the second one and not at the one it replaced.
    void Open(K selected = K::Episodes) {
        MenuManager::ShowGameStartMenu(selected);
        menu = story.menus->CurrentMenu()->GetComponent<GameStartMenu>();
        ASSERT_NE(menu, nullptr);
        story.Step(kOpening);
    }
    // Taps the key and then runs six more frames, so that a selection, scroll or decision caused
    // by the key has taken effect when the test looks.
    void Press(Key key) {
        story.Tap(key);
        story.Step(6);
    }
    // The defaults describe an unlocked episode that has been read but not cleared. A test that
    // wants a new mark must pass readed as false.
    void Episode(int k, bool open, bool complete = false, bool readed = true) {
        GlobalData::Episode()[static_cast<size_t>(k)] = {open, complete, readed};
    }
    // Both ends are included: Memorabilia(0, 19) writes twenty entries, and Memorabilia(20, 20)
    // exactly one.
    void Memorabilia(int first, int last, bool open = true) {
        for (int i = first; i <= last; ++i)
            GlobalData::Memorabilia()[static_cast<size_t>(i)].isOpen = open;
    }
    // Null when nothing is selected, which is the state in the first frame of the screen.
    platform::Selectable* Selected() const {
        platform::SceneObject* o = events->CurrentSelectedGameObject();
        return o ? o->GetComponent<platform::Selectable>() : nullptr;
    }
    // The null test comes first because an empty selection would otherwise compare equal to a null
    // button and pass as selected.
    bool IsSelected(K kind) const { return Selected() && Selected() == menu->Button(kind); }
    bool Shown(K kind) const { return menu->Button(kind)->Owner()->ActiveInHierarchy(); }
    float Alpha(K kind) const {
        return menu->Button(kind)->Owner()->GetComponent<platform::CanvasGroup>()->Alpha();
    }
    std::string Title(K kind) const { return menu->Content(kind)->episodeName->GetText(); }
    // The mark is found by position, as the third child of the button, so reordering the children
    // in the template breaks this helper.
    bool NewMark(K kind) const { return menu->Button(kind)->Owner()->GetChild(2)->ActiveSelf(); }
    // Compares whole event strings, so "se Input" does not count a longer event that merely begins
    // with it.
    int Count(const std::string& event) const {
        const auto e = story.Events();
        return static_cast<int>(std::count(e.begin(), e.end(), event));
    }
    // Steps until the condition holds, at most `frames` frames, giving the archive thread time
    // between them (a loaded machine can leave it unscheduled for many quick frames).
    template <class F>
    bool StepUntil(F condition, int frames = 600) {
        // The condition is tested before each step, so one that already holds costs no frame. With
        // the default limit the loop sleeps at least 600 ms in total before giving up.
        for (int f = 0; f < frames && !condition(); ++f) {
            story.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Tested once more after the loop, so a condition that becomes true on the very last frame
        // still counts.
        return condition();
    }
    // Requires exactly one start: an episode started twice fails just like one never started.
    bool Started(const std::string& label) const { return Count("start " + label) == 1; }

    testsupport::StoryWorld story;
    platform::EventSystem* events = nullptr;
    // Not owned here. It is null until a test opens the screen, and goes stale once that screen is
    // closed or replaced.
    GameStartMenu* menu = nullptr;
};

}  // namespace

// --- the extra-episode rules ---

TEST_F(GameStartMenuTest, TheExtraRulesOpenEachExtraByItsMemorabiliaInOrderAndSaveAtOnce) {
    // Kept to show that a call which opens nothing leaves the saved file as it was.
    const std::string before = story.SavedFile("glb");
    // 0..19 open, 20 not: Extra2 stays closed.
    Memorabilia(0, 19);
    EXPECT_EQ(GameStartMenu::OpenExtraEpisodes(), 0);
    EXPECT_FALSE(GlobalData::Episode()[18].isOpen);
    EXPECT_EQ(story.SavedFile("glb"), before);
    // Index 20 is the last entry the rule for episode 18 was waiting for. The call returns the
    // number of episodes it newly opened, here 1.
    Memorabilia(20, 20);
    EXPECT_EQ(GameStartMenu::OpenExtraEpisodes(), 1);
    EXPECT_TRUE(GlobalData::Episode()[18].isOpen);
    // No frame is stepped between the call and this check, so the save must happen inside
    // OpenExtraEpisodes.
    EXPECT_NE(story.SavedFile("glb").find("\"isOpen\":true"), std::string::npos);
    // Once open it stays open whatever happens to the memorabilia.
    Memorabilia(0, 20, false);
    EXPECT_EQ(GameStartMenu::OpenExtraEpisodes(), 0);
    EXPECT_TRUE(GlobalData::Episode()[18].isOpen);

    // Extra1 and Extra3 by their own lists; one missing entry keeps each closed.
    for (int i : {21, 22, 23, 24, 26, 27, 28, 29, 31, 32, 33, 35, 36, 38})
        Memorabilia(i, i);
    // With these four, entries 21 to 38 are open. Neither rule is satisfied yet, because 39 and 40
    // are still closed.
    for (int i : {25, 30, 34, 37})
        Memorabilia(i, i);
    EXPECT_EQ(GameStartMenu::OpenExtraEpisodes(), 0);
    Memorabilia(39, 39);
    Memorabilia(40, 40);
    // One call opens both remaining episodes, 17 and 19, so the count is 2. Episode 18 was open
    // before and is not counted again.
    EXPECT_EQ(GameStartMenu::OpenExtraEpisodes(), 2);
    EXPECT_TRUE(GlobalData::Episode()[17].isOpen);
    EXPECT_TRUE(GlobalData::Episode()[19].isOpen);
}

TEST_F(GameStartMenuTest, Extras4To6NeedTheSecondFinaleClearedAndExtras7To12NeverOpenHere) {
    // With every memorabilia open, the cleared flag of episode 16 is the one condition left for
    // episodes 20 to 22.
    Memorabilia(0, GlobalData::MemorabiliaNum - 1);
    Episode(16, true, false);
    // The returned count is not checked, since full memorabilia also open episodes 17 to 19 in
    // this call.
    GameStartMenu::OpenExtraEpisodes();
    for (int k = 20; k <= 28; ++k)
        EXPECT_FALSE(GlobalData::Episode()[static_cast<size_t>(k)].isOpen) << k;
    Episode(16, true, true);
    // Closing index 2 holds back episode 21 alone: 20 and 22 open without it. The check after the
    // call shows that each of the three has its own memorabilia condition besides the shared one.
    Memorabilia(2, 2, false);
    GameStartMenu::OpenExtraEpisodes();
    EXPECT_TRUE(GlobalData::Episode()[20].isOpen);
    EXPECT_FALSE(GlobalData::Episode()[21].isOpen);
    EXPECT_TRUE(GlobalData::Episode()[22].isOpen);
    for (int k = 23; k <= 28; ++k)
        EXPECT_FALSE(GlobalData::Episode()[static_cast<size_t>(k)].isOpen) << k;
}

// --- buttons, marks and texts ---

TEST_F(GameStartMenuTest, EpisodeButtonsShowByTheFirstEpisodeAndCarryNewMarks) {
    // A character's two episodes lie five apart, here 5 and 10. The button follows the first of
    // them, so it stays hidden even though the second is open and unread.
    Episode(5, false);  // Vardek: A locked, B open and new
    Episode(10, true, false, false);
    Episode(6, true, false, true);  // Renno: A open and read, B open and new
    // The first episode is already read, so the mark expected on this button can come from the
    // second one alone.
    Episode(11, true, false, false);
    Episode(7, true, false, true);  // Brisault: all read
    Episode(15, false);
    Episode(16, true, false, true);
    Episode(18, true, false, false);  // an extra: new
    Open();
    EXPECT_FALSE(Shown(K::Vardek));
    EXPECT_TRUE(Shown(K::Renno));
    EXPECT_TRUE(Shown(K::Brisault));
    EXPECT_FALSE(Shown(K::Pellam));
    EXPECT_FALSE(Shown(K::Tidereach));
    EXPECT_TRUE(Shown(K::Emberlay));
    EXPECT_TRUE(Shown(K::Episodes));
    EXPECT_TRUE(Shown(K::Extra));
    EXPECT_TRUE(Shown(K::UserName));
    EXPECT_TRUE(NewMark(K::Renno));
    EXPECT_FALSE(NewMark(K::Brisault));
    EXPECT_FALSE(NewMark(K::Emberlay));
    EXPECT_TRUE(NewMark(K::Extra));
    // The Prologue is always offered, and new until it has been read.
    EXPECT_TRUE(NewMark(K::Episodes));
    // The shown episode buttons are one vertical list, and Up from the first is the return.
    EXPECT_EQ(menu->Button(K::Renno)->GetNavigation().selectOnDown.Get(),
              menu->Button(K::Brisault));
    // Pellam and Tidereach are hidden, so the link passes over them and goes straight to the next
    // button shown. A link to a hidden button would leave the player stuck there.
    EXPECT_EQ(menu->Button(K::Brisault)->GetNavigation().selectOnDown.Get(),
              menu->Button(K::Emberlay));
    EXPECT_EQ(menu->Button(K::Episodes)->GetNavigation().selectOnUp.Get(), menu->Button(K::Return));
}

TEST_F(GameStartMenuTest, TheTextTablesAnswerAsPrintedAndRefuseKindsOutsideThem) {
    using Ext = GameStartMenuButtonKindExt;
    EXPECT_EQ(Ext::GetText(K::Episodes), "EPISODES");
    EXPECT_EQ(Ext::GetText(K::Thornwick), "THORNWICK");
    EXPECT_EQ(Ext::GetText(K::UserName), "USER NAME");
    // The cast to void discards the result on purpose: what matters is the exception for a kind
    // that has no entry in the table.
    EXPECT_THROW((void)Ext::GetText(K::Return), std::out_of_range);
    EXPECT_THROW((void)Ext::GetText(K::CommonEpChapter0), std::out_of_range);
    EXPECT_EQ(Ext::GetUnOpenText(K::CommonExtra2),
              "特定のメモラビリア（複数）を取得すると解放されます");
    EXPECT_EQ(Ext::GetUnOpenText(K::CommonExtra4),
              "メモラビリア002を取得＆全ての本編シナリオをクリアすると解放されます");
    EXPECT_EQ(Ext::GetUnOpenText(K::CommonExtra7), "メモラビリア029を取得すると解放されます");
    EXPECT_EQ(Ext::GetUnOpenText(K::CommonExtra12), "メモラビリア039を取得すると解放されます");
    EXPECT_EQ(Ext::GetUnOpenText(K::FinaleEpCh), "");
    EXPECT_EQ(Ext::GetIsOpenText(K::Extra), "");
    // Values 20 to 31 are the entries of the extras, three above their episode numbers 17 to 28.
    // The test checks the shape of each title, a bracketed name followed by a space, and prints
    // the value that fails.
    for (int v = 20; v <= 31; ++v) {
        const std::string_view title = Ext::GetIsOpenText(static_cast<K>(v));
        EXPECT_TRUE(title.starts_with("[") && title.find("] ") != std::string_view::npos) << v;
    }
    EXPECT_EQ(Ext::StartLabel(1), "scene_01-01");
    EXPECT_EQ(Ext::StartLabel(17), "scene_17-01");
    EXPECT_EQ(Ext::StartLabel(28), "scene_28-01");
    EXPECT_EQ(Ext::StartLabel(0), "");
}

// --- opening and moving ---

TEST_F(GameStartMenuTest, OpeningOnEpisodesSelectsItAFrameLaterSilentlyWithTheCommonPanel) {
    Episode(1, true);
    Episode(2, false);
    // Opened directly and not through Open, whose fourteen frames would run past the moment when
    // nothing is selected yet.
    MenuManager::ShowGameStartMenu(K::Episodes);
    menu = story.menus->CurrentMenu()->GetComponent<GameStartMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Selected(), nullptr);
    story.Step();
    EXPECT_TRUE(IsSelected(K::Episodes));
    // The selection made by the screen itself must not sound like a move by the player. The count
    // rises to 1 after the key press further down.
    EXPECT_EQ(Count("se Input"), 0);
    EXPECT_EQ(menu->breadcrumbListText->GetText(), "EPISODES");
    EXPECT_TRUE(menu->commonEpList->ActiveSelf());
    EXPECT_FALSE(menu->characterEpList->ActiveSelf());
    EXPECT_FALSE(menu->userNameView->ActiveSelf());
    const auto& catalogue = ContentsDatabase::EpisodesBasicDatas();
    EXPECT_EQ(Title(K::CommonEpChapter0), catalogue[0].episodeTitle);
    EXPECT_EQ(Title(K::CommonEpChapter1), catalogue[1].episodeTitle);
    // Chapter 2 was locked above, and chapter 4 keeps its starting record. A locked entry stays
    // visible but hides its title.
    EXPECT_EQ(Title(K::CommonEpChapter2), "N/A");
    EXPECT_EQ(Title(K::CommonEpChapter4), "N/A");
    EXPECT_FALSE(Shown(K::CommonEpChapter5));
    // Open entries show their picture at its own size, locked ones the unknown picture.
    const platform::Image* locked = menu->Content(K::CommonEpChapter2)->thumbnail.Get();
    EXPECT_EQ(locked->GetSprite(), menu->unknownImage);
    const platform::Image* open = menu->Content(K::CommonEpChapter1)->thumbnail.Get();
    ASSERT_NE(open->GetSprite(), nullptr);
    EXPECT_NE(open->GetSprite(), menu->unknownImage);
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(open->Owner())->SizeDelta().x, 256.0f);
    // The selected button is drawn at full alpha and the others at defaultAlpha, so the two checks
    // together show which one has the highlight.
    EXPECT_FLOAT_EQ(Alpha(K::CommonEpChapter1), GameStartMenu::defaultAlpha);
    EXPECT_FLOAT_EQ(Alpha(K::Episodes), 1.0f);
    // A cursor move by the player sounds.
    story.Step(kOpening);
    // With no character or finale button shown, the next one below Episodes is Extra.
    Press(Key::Down);
    EXPECT_TRUE(IsSelected(K::Extra));
    EXPECT_EQ(Count("se Input"), 1);
    EXPECT_EQ(menu->breadcrumbListText->GetText(), "EXTRA");
    EXPECT_FLOAT_EQ(Alpha(K::Episodes), GameStartMenu::defaultAlpha);
}

TEST_F(GameStartMenuTest, RightEntersAPanelAndLeftFromItsLeftColumnReturns) {
    Open(K::Extra);
    Press(Key::Right);
    EXPECT_TRUE(IsSelected(K::CommonExtra1));
    // The extras stand three to a row: two steps right go from 1 to 3, and Down adds three and
    // lands on 6.
    Press(Key::Right);
    Press(Key::Right);
    Press(Key::Down);
    EXPECT_TRUE(IsSelected(K::CommonExtra6));
    Press(Key::Left);
    Press(Key::Left);
    EXPECT_TRUE(IsSelected(K::CommonExtra4));
    // Entry 4 begins the second row, so it is in the left column, and Left leaves the panel for
    // the button that owns it.
    Press(Key::Left);
    EXPECT_TRUE(IsSelected(K::Extra));
    // Moving through the entries does not change this value: it names the button whose panel is
    // shown, not the entry under the cursor.
    EXPECT_EQ(menu->EpisodeSelected(), K::Extra);
    // Left on an entry that is not in the left column moves inside the grid only.
    Press(Key::Right);
    Press(Key::Right);
    EXPECT_TRUE(IsSelected(K::CommonExtra2));
    Press(Key::Left);
    EXPECT_TRUE(IsSelected(K::CommonExtra1));
    // Into the common panel from its button (the characters' and finales' are hidden).
    Press(Key::Left);
    Press(Key::Up);
    EXPECT_TRUE(IsSelected(K::Episodes));
    Press(Key::Right);
    EXPECT_TRUE(IsSelected(K::CommonEpChapter0));
    EXPECT_FLOAT_EQ(Alpha(K::CommonEpChapter0), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(K::CommonEpChapter1), GameStartMenu::defaultAlpha);
}

TEST_F(GameStartMenuTest, TheExtrasScrollIntoViewExceptWhenLeavingTheLastRow) {
    Open(K::Extra);
    const platform::RectTransform* content = menu->extraEpList->Content();
    Press(Key::Right);
    // The resting position with the first row selected. Scrolling down moves the content up, so
    // later positions are larger.
    const float top = content->AnchoredPosition().y;
    // Down moves by a whole row: 1, 4, 7, 10. Entry 10 begins the fourth and last row.
    for (int i = 0; i < 3; ++i)
        Press(Key::Down);
    ASSERT_TRUE(IsSelected(K::CommonExtra10));
    const float atBottom = content->AnchoredPosition().y;
    EXPECT_GT(atBottom, top);
    Press(Key::Right);
    ASSERT_TRUE(IsSelected(K::CommonExtra11));
    // Up from the last row never scrolls.
    menu->extraEpList->SetVerticalNormalizedPosition(0);
    // Gives the list a frame to settle, so the position read next is the one the key press starts
    // from.
    story.Step();
    const float scrolled = content->AnchoredPosition().y;
    Press(Key::Up);
    ASSERT_TRUE(IsSelected(K::CommonExtra8));
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, scrolled);
    // Back to the top, then down from 8 to 11 brings 11 into view.
    menu->extraEpList->SetVerticalNormalizedPosition(1);
    story.Step();
    Press(Key::Down);
    ASSERT_TRUE(IsSelected(K::CommonExtra11));
    EXPECT_GT(content->AnchoredPosition().y, top);
}

// --- deciding ---

TEST_F(GameStartMenuTest, ALockedExtraAnswersNgWithItsHintAndStartsNothing) {
    Open(K::Extra);
    Press(Key::Right);
    Press(Key::Right);
    ASSERT_TRUE(IsSelected(K::CommonExtra2));
    EXPECT_EQ(menu->summaryExtraText->GetText(),
              "特定のメモラビリア（複数）を取得すると解放されます");
    EXPECT_EQ(Title(K::CommonExtra2), "N/A");
    Press(Key::Return);
    EXPECT_EQ(Count("se NG"), 1);
    EXPECT_FALSE(story.Traced("start scene_18-01"));
    // A refused decision must leave the screen open, unlike the successful start below, which
    // closes it.
    EXPECT_NE(story.menus->CurrentMenu(), nullptr);
    // Opened, its title and its start.
    Episode(18, true);
    // Opened again so that the screen is shown over the changed record. Open also refreshes the
    // menu pointer used by the checks below.
    Open(K::Extra);
    Press(Key::Right);
    Press(Key::Right);
    EXPECT_EQ(menu->summaryExtraText->GetText(), "[Rooftop Lunch] 屋上のお昼ごはん");
    Press(Key::Return);
    EXPECT_TRUE(Started("scene_18-01"));
    EXPECT_EQ(story.menus->CurrentMenu(), nullptr);
}

TEST_F(GameStartMenuTest, ThePrologueStartsTheNewGameEvenWhenItsRecordIsLocked) {
    // Locks the record explicitly, so the test proves that the start does not depend on it.
    Episode(0, false);
    // As start-up leaves it while the title plays.
    story.window->disableSkips = true;
    Open();
    Press(Key::Right);
    ASSERT_TRUE(IsSelected(K::CommonEpChapter0));
    Press(Key::Return);
    // Starting the prologue must lift the block on skipping; left set, it would carry over into
    // the game.
    EXPECT_FALSE(story.window->disableSkips);
    EXPECT_EQ(Count("se Decide"), 1);
    EXPECT_TRUE(Started("scene_00-01"));
    EXPECT_TRUE(story.Traced("menu DismissAllMenu"));
    // The message needs a couple of frames after the start before it is shown, so it is checked
    // separately from the label.
    story.Step(2);
    EXPECT_TRUE(story.Traced("message 1"));
}

TEST_F(GameStartMenuTest, TheSecondEntryOfACharacterStartsItsSecondEpisode) {
    // The first episode is cleared and read, the second open and unread, so the two entries must
    // differ in both background and new mark.
    Episode(5, true, true);
    Episode(10, true, false, false);
    Open(K::Vardek);
    EXPECT_TRUE(menu->characterEpList->ActiveSelf());
    EXPECT_FALSE(menu->commonEpList->ActiveSelf());
    const auto& catalogue = ContentsDatabase::EpisodesBasicDatas();
    const GameStartMenuEpisodeContent* a = menu->Content(K::CharacterEpCh1);
    const GameStartMenuEpisodeContent* b = menu->Content(K::CharacterEpCh2);
    EXPECT_EQ(a->characterName->GetText(), catalogue[5].characterName);
    EXPECT_EQ(a->summaryText->GetText(), catalogue[5].summaryText);
    EXPECT_EQ(b->episodeName->GetText(), catalogue[10].episodeTitle);
    // A cleared episode shows its cleared background; the other its plain one.
    EXPECT_NE(a->bgImage->GetSprite(), nullptr);
    EXPECT_NE(a->bgImage->GetSprite(), b->bgImage->GetSprite());
    EXPECT_FALSE(a->newIcon->ActiveSelf());
    EXPECT_TRUE(b->newIcon->ActiveSelf());
    // Right enters the panel at its first entry, and Down goes on to the second.
    Press(Key::Right);
    Press(Key::Down);
    ASSERT_TRUE(IsSelected(K::CharacterEpCh2));
    Press(Key::Return);
    EXPECT_TRUE(Started("scene_10-01"));
}

TEST_F(GameStartMenuTest, EveryOpenEpisodeStartsAtItsOwnLabelFromItsPanel) {
    // Open, not cleared, already read. With every record the same, only the mapping from panel and
    // entry to episode decides which label starts.
    for (Progress& p : GlobalData::Episode())
        p = {true, false, true};
    struct Case {
        K panel, entry;
        int episode;
    };
    std::vector<Case> cases;
    // Starts at 1: the prologue has its own way of starting and its own test.
    for (int k = 1; k <= 4; ++k)
        cases.push_back(
            {K::Episodes, static_cast<K>(static_cast<int>(K::CommonEpChapter0) + k), k});
    // For c = 3 the panel is Pellam, with episode 8 on the first entry and 13 on the second.
    for (int c = 0; c < 5; ++c) {
        const auto panel = static_cast<K>(static_cast<int>(K::Vardek) + c);
        cases.push_back({panel, K::CharacterEpCh1, 5 + c});
        cases.push_back({panel, K::CharacterEpCh2, 10 + c});
    }
    // Both finales use the same entry, so the episode follows from the panel that is open: 15
    // under Tidereach, 16 under Emberlay.
    cases.push_back({K::Tidereach, K::FinaleEpCh, 15});
    cases.push_back({K::Emberlay, K::FinaleEpCh, 16});
    // Episode 17 is entry value 20, and 28 is 31.
    for (int k = 17; k <= 28; ++k)
        cases.push_back({K::Extra, static_cast<K>(k + 3), k});
    for (const Case& c : cases) {
        const std::string label = GameStartMenuButtonKindExt::StartLabel(c.episode);
        SCOPED_TRACE(label);
        Open(c.panel);
        EXPECT_EQ(menu->EpisodeSelected(), c.panel);
        // Calls the menu directly instead of moving the cursor, so a failure here points to the
        // mapping and not to the navigation.
        EXPECT_EQ(menu->OnDecide(static_cast<int32_t>(c.entry)), MenuSe::Decide);
        EXPECT_TRUE(Started(label));
        // Lets the start just made run for a frame before the next case opens the screen again.
        story.Step();
    }
}

TEST_F(GameStartMenuTest, ALockedSecondEpisodeShowsItsLockedFaceAndAnswersNg) {
    // Episode 13, Pellam's second, is not set and so stays locked, while the open first one makes
    // the button available.
    Episode(8, true);
    Open(K::Pellam);
    const GameStartMenuEpisodeContent* b = menu->Content(K::CharacterEpCh2);
    EXPECT_FALSE(b->defaultObj->ActiveSelf());
    EXPECT_TRUE(b->unopenObj->ActiveSelf());
    // The locked entry can still be reached by the cursor; it is the decision that is refused.
    Press(Key::Right);
    Press(Key::Down);
    Press(Key::Return);
    EXPECT_EQ(Count("se NG"), 1);
    EXPECT_FALSE(Started("scene_13-01"));
}

// --- cancel ---

TEST_F(GameStartMenuTest, CancelOnAnEntryReturnsToItsButtonAndOnAButtonToTheTitle) {
    Open(K::Extra);
    Press(Key::Right);
    Press(Key::Right);
    // From inside a panel, Cancel is a move back to the panel's button and sounds like one. The
    // cancel sound belongs to the second press, which leaves the screen.
    Press(Key::Escape);
    EXPECT_TRUE(IsSelected(K::Extra));
    EXPECT_EQ(Count("se Input"), 3);  // into the panel, to CommonExtra2, then the cancel
    EXPECT_EQ(Count("se Cancel"), 0);
    Press(Key::Escape);
    EXPECT_EQ(Count("se Cancel"), 1);
    EXPECT_TRUE(story.Traced("menu ShowTopMenu 0"));
}

TEST_F(GameStartMenuTest, CancelWhileADecideIsUnderWayIsIgnoredOnTheButtons) {
    Open(K::Extra);
    // Deciding a button that has a panel enters the panel, as Right does, so it answers with the
    // move sound and not the decide sound.
    EXPECT_EQ(menu->OnDecide(static_cast<int32_t>(K::Extra)), MenuSe::Input);
    EXPECT_TRUE(menu->Deciding());
    // Until the new selection has arrived, the cancel is swallowed. Otherwise the screen could
    // leave for the title while it is still moving into the panel.
    EXPECT_EQ(menu->OnCancel(static_cast<int32_t>(K::Extra)), MenuSe::None);
    EXPECT_FALSE(story.Traced("menu ShowTopMenu"));
    // The selection it made clears the decide.
    story.Step(2);
    EXPECT_TRUE(IsSelected(K::CommonExtra1));
    EXPECT_FALSE(menu->Deciding());
    // Calling OnDecide directly merely hands back the sound, and the selection that follows adds
    // none of its own.
    EXPECT_EQ(Count("se Input"), 0);
}

TEST_F(GameStartMenuTest, KindsOutsideTheEnumerationAreRefused) {
    Open();
    // The last extra has the value 31, so 32 is the first value past the end. The calls below take
    // plain integers and are held to the same range, including below zero.
    EXPECT_THROW(menu->SelectButton(static_cast<K>(32)), std::out_of_range);
    EXPECT_THROW(menu->OnChoice(-1), std::out_of_range);
    EXPECT_THROW(menu->OnDecide(32), std::out_of_range);
    EXPECT_THROW(menu->OnCancel(40), std::out_of_range);
    // Return has no text in the table but is still a button of this screen, so selecting it is
    // allowed.
    EXPECT_NO_THROW(menu->SelectButton(K::Return));
}

// --- the user name ---

TEST_F(GameStartMenuTest, TheUserNameButtonShowsTheNameAFrameLater) {
    GlobalData::SetPlayerName("ハル");
    Open(K::UserName);
    EXPECT_TRUE(IsSelected(K::UserName));
    EXPECT_EQ(menu->breadcrumbListText->GetText(), "USER NAME");
    EXPECT_TRUE(menu->userNameView->ActiveSelf());
    EXPECT_FALSE(menu->commonEpList->ActiveSelf());
    EXPECT_EQ(menu->nameText->GetText(), "ハル");
    // Right does nothing here.
    Press(Key::Right);
    EXPECT_TRUE(IsSelected(K::UserName));
}

TEST_F(GameStartMenuTest, DecidingTheUserNameOpensTheNameEntryWhichComesBackHere) {
    // The name entry is a scene of its own and has to be registered with this world before the
    // decision can load it.
    ASSERT_TRUE(platform::SceneLoader::RegisterScene(
        story.world, platform::AssetPaths::Scenes() + "/InputNameScene.json"));
    Open(K::UserName);
    Press(Key::Return);
    EXPECT_EQ(Count("se Decide"), 1);
    EXPECT_TRUE(story.Traced("episodes username"));
    story.Step(30);
    IInputNameMenu* entry = Global::InputNameMenu();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->FromGameStartMenu());
    // The name entry takes the place of this menu and does not lie on top of it, so the old menu
    // pointer must not be used from here on.
    EXPECT_EQ(story.menus->CurrentMenu(), nullptr);
    // The name entry has the menu keys: Cancel on its index leaves it for here.
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
    Press(Key::Escape);
    story.Step(10);
    EXPECT_TRUE(story.Traced("nameinput exit"));
    EXPECT_TRUE(story.Traced("menu ShowGameStartMenu 10"));
    // Coming back makes a new screen, so the pointer is read again. The condition avoids following
    // a null current menu and leaves the failure to the assertion below.
    menu = story.menus->CurrentMenu() ? story.menus->CurrentMenu()->GetComponent<GameStartMenu>()
                                      : nullptr;
    ASSERT_NE(menu, nullptr);
    story.Step(kOpening);
    EXPECT_TRUE(IsSelected(K::UserName));
    EXPECT_TRUE(menu->userNameView->ActiveSelf());
}

// --- the loading dialog ---

TEST_F(GameStartMenuTest, ArchivesThatWillNotOpenGiveOneLoadingPassThenAnErrorNeverALoop) {
    // The package names its archives, but none is there.
    std::string bundles;
    // Builds the inside of a JSON object with pairs such as "bg": "ch1_bg.zip", putting a comma
    // before each pair but the first.
    for (const char* kind :
         {"bg", "bgm", "bgmov", "body", "emo", "cg", "cut", "movie", "se", "voice"})
        bundles +=
            std::string(bundles.empty() ? "" : ",") + "\"" + kind + "\": \"ch1_" + kind + ".zip\"";
    ASSERT_TRUE(platform::File::WriteAllText(
        story.content / AssetBundleManager::ListFileName,
        R"({"chapter": {"android": {"bundles": [{)" + bundles + "}, {" + bundles + "}]}}}"));
    // Created after the list file is written, so that the manager finds it when it starts.
    platform::SceneObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
    story.Step(2);
    // Makes sure the list was really read. Without archives to load, the rest would not test the
    // loading path at all.
    ASSERT_TRUE(AssetBundleManager::HasArchives());
    testsupport::LogCapture log;
    Open();
    Press(Key::Right);
    Press(Key::Return);
    EXPECT_TRUE(story.Traced("episodes loading False"));
    // The dialog has no buttons and the entry stays selected under it: Ok decides nothing.
    Press(Key::Return);
    // Still one decision after two presses, so the second Return did not get through the dialog to
    // the entry.
    EXPECT_EQ(Count("episodes decide 11"), 1);
    // Opening archives runs on another thread, so the test waits for the event and not for a fixed
    // number of frames.
    ASSERT_TRUE(StepUntil([&] { return Count("episodes loadfailed") == 1; }));
    // The loading dialog closes, and the error dialog comes in its place.
    ASSERT_TRUE(StepUntil([&] { return story.Traced("smpdialog open 9"); }));
    // The failure must not start another pass by itself, which would trap the player in a loop of
    // loading dialogs.
    EXPECT_EQ(Count("episodes loading False"), 1);
    EXPECT_FALSE(Started("scene_00-01"));
    // Its OK puts the player back on the entry.
    story.Step(40);
    Press(Key::Return);
    ASSERT_TRUE(StepUntil([&] { return IsSelected(K::CommonEpChapter0); }));
    story.Step(10);
    // Closing the error only returns the selection. Another pass takes a new decision, made below.
    EXPECT_EQ(Count("episodes loading False"), 1);
    EXPECT_NE(story.menus->CurrentMenu(), nullptr);
    // A new press tries once more.
    Press(Key::Return);
    ASSERT_TRUE(StepUntil([&] { return Count("episodes loadfailed") == 2; }));
    EXPECT_EQ(Count("episodes loading False"), 2);
}

// --- a start label missing from the label list ---

class GameStartMenuMissingLabelTest : public GameStartMenuTest {
protected:
    // The braces make a list holding the number 13, so the story lacks *scene_13-01 and keeps its
    // other 28 labels.
    GameStartMenuMissingLabelTest() : GameStartMenuTest({13}) {}
};

TEST_F(GameStartMenuMissingLabelTest, AnEpisodeWithoutItsLabelAnswersNgAndLeavesTheScreenAsItWas) {
    testsupport::LogCapture log;
    Episode(8, true);
    // Open on purpose, so the refusal can only come from the missing label and not from a lock.
    Episode(13, true);
    Open(K::Pellam);
    Press(Key::Right);
    Press(Key::Down);
    ASSERT_TRUE(IsSelected(K::CharacterEpCh2));
    Press(Key::Return);
    EXPECT_EQ(Count("se NG"), 1);
    EXPECT_EQ(Count("se Decide"), 0);
    // The missing label is reported in the log by name, and just once for one press.
    EXPECT_EQ(log.Count("scene_13-01"), 1);
    EXPECT_TRUE(story.Traced("episodes nolabel scene_13-01"));
    // The label has to be checked before any menu is dismissed; otherwise the player would be left
    // with neither a menu nor a running episode.
    EXPECT_FALSE(story.Traced("menu DismissAllMenu"));
    ASSERT_NE(story.menus->CurrentMenu(), nullptr);
    EXPECT_TRUE(IsSelected(K::CharacterEpCh2));
    // The screen still answers.
    Press(Key::Up);
    EXPECT_TRUE(IsSelected(K::CharacterEpCh1));
}
