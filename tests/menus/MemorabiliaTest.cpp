// The memorabilia screen from its real template and the shipped catalogue, shown through the
// menu host and driven by keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CollectionFixture.h"
#include "menus/collection/CollectionPicture.h"
#include "menus/collection/Memorabilia.h"
#include "menus/collection/MemorabiliaItem.h"
#include "platform/assets/FileResourceResolver.h"
#include "platform/assets/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/MediaFixtures.h"
#include "support/TempFolder.h"

namespace {

using platform::Key;
using S = MenuSe;

// Opens the screen through the host and reads its widgets back. Indexes are zero-based throughout,
// while the number on screen is one higher: entry 4 is shown as 005.
class MemorabiliaTest : public testsupport::CollectionFixture {
protected:
    // Each call shows the screen anew and moves menu to the new one, so entries fetched before a
    // second Open() must not be used after it.
    Memorabilia* Open() {
        menu = Show<Memorabilia>(&MenuManager::ShowMemorabilia);
        EXPECT_NE(menu, nullptr);
        return menu;
    }
    // Both ends are included, and a to below from obtains nothing: Obtain(0, -1) is the case of no
    // entries. Flags are only set here, so a test that needs a gap clears it afterwards.
    void Obtain(int from, int to) {
        for (int i = from; i <= to; ++i)
            glb.memorabilia[static_cast<size_t>(i)].isOpen = true;
    }
    // Needs a successful Open() first, since it reads through menu.
    platform::Selectable* Entry(int i) const {
        return menu->ImageButtons()[static_cast<size_t>(i)];
    }
    MemorabiliaItem* Item(int i) const {
        return Entry(i)->Owner()->GetComponent<MemorabiliaItem>();
    }
    std::string Rate() const { return menu->valText->GetText(); }
    std::string Summary() const { return menu->summaryText->GetText(); }

    Memorabilia* menu = nullptr;
};

}  // namespace

TEST(CollectionPictureTest, TheEntriesOfAScreenShareOneLoadedAtlas) {
    testsupport::TempFolder data;
    ASSERT_TRUE(platform::File::MakeFolder(data / "atlases"));
    // The sheet is 8x4, so the two 4x4 sprites described below are its left and right halves.
    testsupport::MediaFixtures::WritePng(data / "atlases/collection.png", 8, 4, 0xff0000ffu);
    testsupport::MediaFixtures::WriteText(
        data / "atlases/collection.json",
        R"({"image":"collection.png","sprites":[{"name":"memorabilia_001","rect":[0,0,4,4]},)"
        R"({"name":"memorabilia_002","rect":[4,0,4,4]}]})");
    auto files = std::make_shared<platform::FileResourceResolver>(data.Path());
    // The resolver list is shared by the whole process, so the test takes its own entry out again
    // at the end.
    platform::Resources::PushResolver(files);
    {
        // Each entry of the grid asks for its own picture while the others are shown.
        const auto first = CollectionPicture::Find("memorabilia_001");
        // The first sprite is still held here, which keeps the atlas in use while the second is
        // looked up.
        const auto second = CollectionPicture::Find("memorabilia_002");
        ASSERT_TRUE(first && second);
        // Comparing the texture handles shows sharing; two separate loads would give equal pixels
        // but different textures.
        EXPECT_EQ(first->GetTexture(), second->GetTexture())
            << "the atlas was read and decoded again for the second entry";
    }
    // The block above has ended, so the sprites are released before their resolver goes.
    platform::Resources::RemoveResolver(files);
}

// The share is cut, not rounded: 1 of 60 is 1.67 and gives 1, 59 of 60 is 98.33 and gives 98. A
// total of 0 gives 0 instead of a division by zero.
TEST(MemorabiliaRate, IsTruncatedInSinglePrecision) {
    const struct {
        int obtained, total, rate;
    } cases[] = {{0, 60, 0}, {1, 60, 1}, {30, 60, 50}, {59, 60, 98}, {60, 60, 100}, {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Memorabilia::Rate(c.obtained, c.total), c.rate) << c.obtained;
}

// The index is raised by one and padded to three digits, so 4 becomes 005 and 59 becomes 060. A
// locked entry hides its title behind question marks, but the text after it is passed through in
// both cases.
TEST(MemorabiliaText, NamesTheEntryByItsThreeDigitNumber) {
    EXPECT_EQ(Memorabilia::SummaryText(4, false, "鍵", "ヒント"), "005：[？？？] ヒント");
    EXPECT_EQ(Memorabilia::SummaryText(59, true, "鍵", "説明"), "060：[鍵] 説明");
}

TEST_F(MemorabiliaTest, TheRateCountsTheObtainedEntries) {
    for (const auto& [count, shown] :
         std::vector<std::pair<int, std::string>>{{0, "0"}, {1, "1"}, {30, "50"}}) {
        // The flags outlive each round, so they are cleared before the next count is set up.
        for (auto& c : glb.memorabilia)
            c.isOpen = false;
        Obtain(0, count - 1);
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(Rate(), shown) << count;
    }
    EXPECT_EQ(Glb(), "") << "nothing was awarded, so nothing was written";
}

TEST_F(MemorabiliaTest, TheLastEntryIsAwardedOnceAllOthersAreObtained) {
    // Obtains 59 of the 60 entries, all but the last one, which the screen itself awards on
    // opening.
    Obtain(0, 58);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Rate(), "98") << "the rate is counted before the award";
    // The award happens during opening, after the count: 59 of 60 is still what the rate shows.
    EXPECT_TRUE(glb.memorabilia[59].isOpen);
    EXPECT_TRUE(Item(59)->icon->Owner()->ActiveSelf()) << "its picture shows at once";
    EXPECT_FALSE(Item(59)->unknown->ActiveSelf());
    // The flag must also reach the written data, or the award would be lost with the running game.
    EXPECT_NE(Glb().find("\"memorabilia\":[{\"isOpen\":true"), std::string::npos);
    EXPECT_EQ(Traced("memorabilia award 060 glb"), 1);

    // On the second opening the awarded entry is counted too, giving 60 of 60. Its flag is already
    // set, so the trace count stays at 1.
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Rate(), "100");
    EXPECT_EQ(Traced("memorabilia award 060 glb"), 1) << "awarded once";
}

TEST_F(MemorabiliaTest, NothingIsAwardedWhileAnEarlierEntryIsMissing) {
    // Sets all 60 and then clears one in the middle. That leaves 59 obtained, the same rate of 98
    // as before the award, but this time the missing entry is not the last.
    Obtain(0, 59);
    glb.memorabilia[10].isOpen = false;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Rate(), "98");
    EXPECT_FALSE(glb.memorabilia[10].isOpen);
    EXPECT_EQ(Glb(), "");
    EXPECT_FALSE(Item(10)->icon->Owner()->ActiveSelf());
    EXPECT_TRUE(Item(10)->unknown->ActiveSelf());
    EXPECT_TRUE(Item(11)->icon->Owner()->ActiveSelf());
}

TEST_F(MemorabiliaTest, SelectingShowsTheEntrysTextAndLightsIt) {
    Obtain(0, 3);
    ASSERT_NE(Open(), nullptr);
    const auto& catalogue = ContentsDatabase::MemorabiliaDatas();
    // The first entry is selected by the screen itself, silently.
    EXPECT_EQ(Selected(), Entry(0)->Owner());
    EXPECT_EQ(Summary(), "001：[" + catalogue[0].title + "] " + catalogue[0].unlockSummary);
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{});
    // The loop below and the index arithmetic of this test rely on exactly 60 entries.
    ASSERT_EQ(menu->ImageButtons().size(), 60u);
    for (int i = 1; i < 60; ++i)
        EXPECT_FLOAT_EQ(Alpha(Entry(i)), 0.2f) << i;
    EXPECT_FLOAT_EQ(Alpha(Entry(0)), 1.0f);

    // Four steps to the right lead from entry 0 to entry 4 within the first row, with one Input
    // sound for each step.
    Press(Key::Right, 4);
    EXPECT_EQ(Selected(), Entry(4)->Owner());
    // Entry 4 was not obtained, so the catalogue's lock text stands in place of the unlock text
    // that entry 0 showed.
    EXPECT_EQ(Summary(), "005：[？？？] " + catalogue[4].lockSummary);
    EXPECT_EQ(TakeSounds(), (std::vector<MenuSe>{S::Input, S::Input, S::Input, S::Input}));
    EXPECT_FLOAT_EQ(Alpha(Entry(4)), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(Entry(0)), 0.2f);

    // Six columns: down and up move a row; up from the first row reaches the return button.
    Press(Key::Down);
    EXPECT_EQ(Selected(), Entry(10)->Owner());
    // The first press goes from entry 10 back to 4, the second leaves the grid from the first row.
    Press(Key::Up, 2);
    EXPECT_EQ(Selected(), menu->returnButton->Owner());
    EXPECT_EQ(Summary(), "");
    EXPECT_FLOAT_EQ(Alpha(Entry(4)), 0.2f);
    // Three presses but two sounds: one for entry 10 and one for entry 4.
    EXPECT_EQ(TakeSounds(), (std::vector<MenuSe>{S::Input, S::Input}))
        << "the return button's selection is silent";
    // From the return button both Right and Down lead to entry 0, not to the column the focus came
    // from.
    Press(Key::Right);
    EXPECT_EQ(Selected(), Entry(0)->Owner());
    Press(Key::Up);
    Press(Key::Down);
    EXPECT_EQ(Selected(), Entry(0)->Owner());
}

TEST_F(MemorabiliaTest, DecidingAnEntryDoesNothing) {
    ASSERT_NE(Open(), nullptr);
    // Opening the screen leaves requests behind; without them the list is empty unless the key
    // adds one.
    story.menus->ClearRequests();
    Press(Key::Return);
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{});
    EXPECT_TRUE(story.menus->Requests().empty());
    EXPECT_EQ(story.menus->CurrentMenu(), menu->Owner());
}

TEST_F(MemorabiliaTest, LeavingReturnsToTheParentsMemorabiliaButton) {
    const struct {
        ParentMenu parent;
        Key key;
        const char* operation;
        int32_t button;
    } cases[] = {
        {ParentMenu::TopMenu, Key::Escape, "ShowTopMenu", 9},
        {ParentMenu::GameMenu, Key::Escape, "ShowGameMenu", 5},
        {ParentMenu::TopMenu, Key::Return, "ShowTopMenu", 9},
    };
    // Each case opens the screen again because the one before it has left.
    for (const auto& c : cases) {
        MenuManager::parentMenu = c.parent;
        ASSERT_NE(Open(), nullptr);
        // Return leaves only from the return button, which is one row above the first entry;
        // Escape works from the entry itself.
        if (c.key == Key::Return) Press(Key::Up);  // onto the return button
        TakeSounds();
        story.menus->ClearRequests();
        Press(c.key);
        // The list must hold exactly one value, so a second show of the parent would fail as well.
        EXPECT_EQ(Shown(c.operation), std::vector<int32_t>{c.button}) << c.operation;
        EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::Cancel});
    }
}
