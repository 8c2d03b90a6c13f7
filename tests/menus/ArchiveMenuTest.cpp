// The glossary from its real template and the shipped catalogue, shown through the menu host and
// driven by keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CollectionFixture.h"
#include "engine/GameComponents.h"
#include "menus/collection/ArchiveButton.h"
#include "menus/collection/ArchiveDetail.h"
#include "menus/collection/ArchiveMenu.h"
#include "menus/collection/MusicSourceList.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"

namespace {

using platform::Key;
using S = MenuSe;

class ArchiveMenuTest : public testsupport::CollectionFixture {
protected:
    // Entries 0 (a picture), 1 (no picture), 2 and 14 (a sound) are open; 0, 1 and 14 unread.
    void SetUp() override {
        CollectionFixture::SetUp();
        // The first flag is open and the second unread. Closed entries are marked unread too,
        // which lets the row test show that a closed row hides the mark regardless.
        for (auto& c : glb.archive)
            c = {false, true};
        glb.archive[0] = {true, true};
        glb.archive[1] = {true, true};
        glb.archive[2] = {true, false};
        glb.archive[14] = {true, true};
    }
    ArchiveMenu* Open() {
        // Null when the menu did not come up. The tests assert on the result, because the helpers
        // below use the stored pointer without a check.
        menu = Show<ArchiveMenu>(&MenuManager::ShowArchiveMenu);
        EXPECT_NE(menu, nullptr);
        return menu;
    }
    platform::Selectable* Entry(int i) const {
        return menu->ArchiveButtons()[static_cast<size_t>(i)];
    }
    ArchiveButton* Row(int i) const { return menu->Row(static_cast<size_t>(i)); }
    float RowAlpha(int i) const { return Row(i)->canvasGroup->Alpha(); }
    ArchiveDetail* Detail() const { return menu->archiveDetail.Get(); }
    // Moves down to entry i from the first entry.
    void GoTo(int i) {
        Press(Key::Down, i);
        // A fatal assertion in a helper leaves only the helper; the test itself goes on.
        ASSERT_EQ(Selected(), Entry(i)->Owner());
    }
    // Looks at the object's own flag, not at its parents', and takes a missing component as
    // inactive.
    static bool Active(const platform::Component* c) { return c && c->Owner()->ActiveSelf(); }

    ArchiveMenu* menu = nullptr;
};

}  // namespace

TEST_F(ArchiveMenuTest, RowsShowTheirEntryOrThePlaceholders) {
    ASSERT_NE(Open(), nullptr);
    // The expected texts come from the catalogue itself, so rewording an entry does not break the
    // tests.
    const auto& catalogue = ContentsDatabase::ArchiveDatas();
    ASSERT_EQ(menu->ArchiveButtons().size(), 71u);
    // Numbers shown are one higher than the index and padded to three digits: entry 0 is 001 and
    // entry 5 is 006.
    EXPECT_EQ(Row(0)->archiveNumber->GetText(), "001");
    EXPECT_EQ(Row(0)->archiveTitle->GetText(), catalogue[0].titleText);
    EXPECT_EQ(Row(0)->episodeText->GetText(), catalogue[0].episodeText);
    EXPECT_TRUE(Row(0)->unreadIcon->ActiveSelf());
    EXPECT_FALSE(Row(2)->unreadIcon->ActiveSelf()) << "open and read";
    EXPECT_TRUE(Row(2)->nextIcon->ActiveSelf());
    // Not open: the placeholders, no marks, dimmed further, whatever is selected.
    EXPECT_EQ(Row(5)->archiveNumber->GetText(), "006");
    EXPECT_EQ(Row(5)->archiveTitle->GetText(), menu->unopenedTitleText);
    EXPECT_EQ(Row(5)->episodeText->GetText(), menu->unopenedEpisodeText);
    // The unread flag of entry 5 is set, so the icon is hidden because the entry is closed.
    EXPECT_FALSE(Row(5)->unreadIcon->ActiveSelf());
    EXPECT_FALSE(Row(5)->nextIcon->ActiveSelf());
    // There are three levels of opacity: 1 for an open entry under the cursor, 0.5 for another
    // open one and 0.2 for a closed one.
    EXPECT_FLOAT_EQ(RowAlpha(5), 0.2f);
    EXPECT_FALSE(Active(menu->subFolderTitle.Get()));
    EXPECT_FALSE(menu->subBar->ActiveSelf());
    EXPECT_FALSE(Active(Detail()));

    // The first entry is selected silently; moving plays Input and lights only open entries.
    EXPECT_EQ(Selected(), Entry(0)->Owner());
    EXPECT_FLOAT_EQ(RowAlpha(0), 1.0f);
    EXPECT_FLOAT_EQ(RowAlpha(1), 0.5f);
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{});
    GoTo(5);
    EXPECT_FLOAT_EQ(RowAlpha(5), 0.2f) << "a closed entry stays dim under the cursor";
    EXPECT_FLOAT_EQ(RowAlpha(0), 0.5f);
    // One sound for each of the five moves, including those onto closed entries. TakeSounds also
    // empties the record, so the next check sees only what follows.
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>(5, S::Input));
    Press(Key::Return);
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::NG}) << "a closed entry cannot be read";
    EXPECT_FALSE(Active(Detail()));

    // Up from the first entry reaches the return button, which only leads down.
    Press(Key::Up, 6);
    // Five presses lead from entry 5 back to entry 0 and the sixth goes beyond it.
    EXPECT_EQ(Selected(), menu->returnButton->Owner());
    // With the cursor on the return button no row is lit, so entry 0 falls back to the level of an
    // unselected open entry.
    EXPECT_FLOAT_EQ(RowAlpha(0), 0.5f);
    Press(Key::Right);
    Press(Key::Up);
    EXPECT_EQ(Selected(), menu->returnButton->Owner());
    Press(Key::Down);
    EXPECT_EQ(Selected(), Entry(0)->Owner());
}

TEST_F(ArchiveMenuTest, ReadingAnEntryClearsItsMarkAndShowsItsDetail) {
    ASSERT_NE(Open(), nullptr);
    const auto& catalogue = ContentsDatabase::ArchiveDatas();
    // No move is needed, because opening the menu selects entry 0.
    Press(Key::Return);
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::Decide})
        << "the scrollbar's selection by the screen is silent";
    EXPECT_FALSE(glb.archive[0].unread);
    EXPECT_FALSE(Row(0)->unreadIcon->ActiveSelf());
    // The flag has changed in memory but nothing has been written yet, so the saved text is still
    // empty.
    EXPECT_EQ(Glb(), "") << "the read mark waits for the next write";
    EXPECT_TRUE(Active(Detail()));
    EXPECT_FALSE(menu->archivesList->ActiveSelf());
    EXPECT_TRUE(menu->subBar->ActiveSelf());
    EXPECT_EQ(menu->subFolderTitle->GetText(), "001");
    // The list is hidden now, so the selection has to move to something visible; otherwise the
    // keys would have no control to act on.
    EXPECT_EQ(Selected(), menu->detailScrollbar->Owner());
    EXPECT_EQ(Detail()->archiveNumber->GetText(), "001");
    EXPECT_EQ(Detail()->archiveTitle->GetText(), catalogue[0].titleText);
    EXPECT_EQ(Detail()->episodeText->GetText(), catalogue[0].episodeText);
    EXPECT_EQ(Detail()->archiveDetail->GetText(), catalogue[0].detailText);
    // Entry 0 is a picture.
    EXPECT_TRUE(Active(Detail()->archiveImage.Get()));
    EXPECT_FALSE(Detail()->noImage->ActiveSelf());
    EXPECT_FALSE(Active(Detail()->playButton.Get()));

    // The return button now leads up, down and right to the scrollbar.
    Press(Key::Left);
    EXPECT_EQ(Selected(), menu->returnButton->Owner());
    // Each key leads to the scrollbar and Left leads back, so every round starts, and the loop
    // ends, on the return button.
    for (const Key key : {Key::Up, Key::Down, Key::Right}) {
        Press(key);
        EXPECT_EQ(Selected(), menu->detailScrollbar->Owner());
        Press(Key::Left);
    }
    // Discards the sounds of these moves so that the next check hears only the cancel.
    TakeSounds();

    // Cancel goes back to the list with the entry selected again (it plays Input, then Cancel).
    Press(Key::Escape);
    EXPECT_FALSE(Active(Detail()));
    EXPECT_TRUE(menu->archivesList->ActiveSelf());
    EXPECT_FALSE(menu->subBar->ActiveSelf());
    EXPECT_EQ(Selected(), Entry(0)->Owner());
    EXPECT_FALSE(Row(0)->unreadIcon->ActiveSelf());
    EXPECT_EQ(TakeSounds(), (std::vector<MenuSe>{S::Input, S::Cancel}));
    // Cancel in the detail closes only the detail; the glossary is still the current menu.
    EXPECT_EQ(story.menus->CurrentMenu(), menu->Owner());
    Press(Key::Up);
    Press(Key::Right);
    // The link to the scrollbar exists only while a detail is shown. Left in place, it would lead
    // from the list to a hidden control.
    EXPECT_EQ(Selected(), menu->returnButton->Owner()) << "its way right is cleared again";
}

TEST_F(ArchiveMenuTest, EachKindShowsItsOwnPart) {
    ASSERT_NE(Open(), nullptr);
    // Entry 1 has neither a picture nor a sound, so the placeholder is the only part shown.
    GoTo(1);
    Press(Key::Return);
    EXPECT_TRUE(Detail()->noImage->ActiveSelf());
    EXPECT_FALSE(Active(Detail()->archiveImage.Get()));
    EXPECT_FALSE(Active(Detail()->playButton.Get()));
    Press(Key::Escape);

    // A sound entry: its play button, and a key submit on the scrollbar presses it.
    testsupport::LogCapture log;
    // Closing the detail put the selection back on entry 1, so 13 moves reach entry 14. GoTo
    // counts from the first entry and would not fit here.
    Press(Key::Down, 13);
    ASSERT_EQ(Selected(), Entry(14)->Owner());
    Press(Key::Return);
    EXPECT_TRUE(Active(Detail()->playButton.Get()));
    EXPECT_FALSE(Detail()->noImage->ActiveSelf());
    EXPECT_FALSE(Active(Detail()->archiveImage.Get()));
    EXPECT_EQ(Detail()->audioID, 2);
    // The text is searched without its number, so playing any sound at all would be noticed.
    EXPECT_EQ(log.Count("番の音再生"), 0) << "the press that opened the detail plays nothing";
    Press(Key::Return);
    EXPECT_EQ(log.Count("2番の音再生"), 1);
    // Pressing the button directly takes the same path as the key submit, so the count rises from
    // 1 to 2 and the selection stays on the scrollbar.
    Detail()->playButton->OnClick().Invoke();
    EXPECT_EQ(log.Count("2番の音再生"), 2);
    EXPECT_EQ(Selected(), menu->detailScrollbar->Owner());
    EXPECT_EQ(Traced("archive play 2"), 2);
}

TEST_F(ArchiveMenuTest, TheDetailOpensAtTheTopAndTheScrollbarMovesIt) {
    std::string text;
    // Sixty lines give the detail enough text to have something to scroll.
    for (int i = 0; i < 60; ++i)
        text += "長い説明の行。\n";
    ContentsDatabase::ArchiveDatas()[0].detailText = text;
    ASSERT_NE(Open(), nullptr);
    Press(Key::Return);
    // One more step runs with the new text in place before the position is read; 1 is the top.
    story.Step();
    platform::ScrollRect* scroll = Detail()->scroll.Get();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-3f);
    Press(Key::Down, 2);
    const float moved = scroll->VerticalNormalizedPosition();
    // Each press of Down lowers the position by one ScrollStep, so two presses lower it by two.
    EXPECT_NEAR(moved, 1.0f - 2 * ArchiveDetail::ScrollStep, 1e-3f);
    EXPECT_EQ(Selected(), menu->detailScrollbar->Owner()) << "Down scrolls, it does not move away";
    // Closing and reopening the same entry must start at the top again, not where the reader left
    // off.
    Press(Key::Escape);
    Press(Key::Return);
    story.Step();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(ArchiveMenuTest, TheLastUnreadEntryAwardsMemorabilia058WhenTheListIsLeft) {
    // Leaves entry 14 as the only one unread, so that reading it completes the glossary.
    for (auto& c : glb.archive)
        c.unread = false;
    glb.archive[14].unread = true;
    ASSERT_NE(Open(), nullptr);
    GoTo(14);
    Press(Key::Return);
    Press(Key::Escape);
    // Index 57 is the item numbered 058. The first Escape closed only the detail, so the award is
    // still to come.
    EXPECT_FALSE(glb.memorabilia[57].isOpen) << "nothing until the list is left";
    EXPECT_EQ(Glb(), "");
    // This Escape leaves the list, which gives the award and writes the progress.
    Press(Key::Escape);
    EXPECT_TRUE(glb.memorabilia[57].isOpen);
    EXPECT_EQ(Traced("archive award 058 glb"), 1);
    const std::string saved = Glb();
    // The read mark of entry 14 was only in memory until now and is saved by the same write.
    EXPECT_EQ(saved.find("\"unread\":true"), std::string::npos) << "the read marks went with it";
    EXPECT_EQ(Shown("ShowTopMenu"), std::vector<int32_t>{7});

    // Everything is still read on the second visit, but the item is already open, so leaving again
    // adds no award.
    ASSERT_NE(Open(), nullptr);
    Press(Key::Escape);
    EXPECT_EQ(Traced("archive award 058 glb"), 1) << "awarded once";
}

TEST_F(ArchiveMenuTest, AFreshProgressAwardsNothing) {
    for (auto& c : glb.archive)
        c = {};
    glb.archive = GlobalData().archive;  // what a new player starts with
    ASSERT_NE(Open(), nullptr);
    // Leaves the list without reading anything, which must neither open the item nor write the
    // progress.
    Press(Key::Escape);
    EXPECT_FALSE(glb.memorabilia[57].isOpen);
    EXPECT_EQ(Glb(), "");
}

TEST_F(ArchiveMenuTest, CancelInTheListReturnsToTheParentsArchivesButton) {
    const struct {
        ParentMenu parent;
        const char* operation;
        int32_t button;
    } cases[] = {{ParentMenu::TopMenu, "ShowTopMenu", 7},
                 {ParentMenu::GameMenu, "ShowGameMenu", 4}};
    for (const auto& c : cases) {
        // The parent is static and has to be set before the menu is closed, since it decides which
        // menu comes next and which of its buttons is selected.
        MenuManager::parentMenu = c.parent;
        ASSERT_NE(Open(), nullptr);
        TakeSounds();
        // Clears earlier requests, the opening included, so that the check sees only what the
        // cancel asked for.
        story.menus->ClearRequests();
        Press(Key::Escape);
        EXPECT_EQ(Shown(c.operation), std::vector<int32_t>{c.button}) << c.operation;
        EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::Cancel});
    }
}

TEST(MusicSourceListData, KeepsItsNamesFromTheSceneFile) {
    // This test runs without the fixture, so the component types are registered here before the
    // template names one.
    GameComponents::Register();
    const platform::Template t = platform::Template::FromJson(
        R"({"name": "Sources", "components": [{"component": "MusicSourceList",
            "bgmFileNames": ["bgm_02-日常", "bgm_03-夜の街"]}]})",
        "Sources");
    // The world has to exist before the template is instantiated.
    platform::World world;
    auto* list = t.Instantiate<MusicSourceList>(nullptr);
    ASSERT_NE(list, nullptr);
    // The names must come through in order and with their non-ASCII characters unchanged.
    EXPECT_EQ(list->bgmFileNames, (std::vector<std::string>{"bgm_02-日常", "bgm_03-夜の街"}));
}
