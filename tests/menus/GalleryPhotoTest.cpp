// The gallery host and its PHOTO page with the still viewer, from the real template over the
// story scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "GalleryFixture.h"
#include "content/PlayingData.h"
#include "input/UiSelectHandler.h"
#include "menus/gallery/GalleryMenuTabButtonKindExt.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"

namespace {

using platform::Key;
using S = MenuSe;
using Tab = GalleryMenuTabButtonKind;

// Drives the PHOTO page on three levels: the sort tabs, the grid of stills under the chosen tab,
// and the viewer over the grid. Ok goes one level in and Cancel one level out, down to the title
// menu. The helpers move the cursor by Select and a step, since the page reacts to the selection
// itself. Changes to the catalogue or the save data in a test come before the step that reads
// them, often before Open.
class GalleryPhotoTest : public testsupport::GalleryFixture {
protected:
    float TabImageAlpha(const platform::Selectable* tab) const {
        return tab->Owner()->GetComponent<platform::Image>()->GetColor().a;
    }
    float ThumbAlpha(int n) const { return Photo()->ThumbnailImage(n)->Alpha(); }
    // Puts the cursor on a sort tab and then on the first still of that tab.
    void ToTab(int k) {
        // Selecting the tab is enough to sort the grid. The cursor stays on the tab; a test that
        // wants it on a still presses Down or Return afterwards.
        Photo()->sortButtons[static_cast<size_t>(k)]->Select();
        story.Step();
    }
    // Opens still n from its thumbnail with Ok and lets the viewer open.
    void View(int n) {
        // Still n has to be among those shown under the current tab, and the viewer has to be
        // closed. The step between Select and Return lets the page take up the new cursor first.
        Photo()->Thumbnail(n)->Select();
        story.Step();
        Press(Key::Return);
        story.Step(ViewerOpenFrames);
    }
    // Reads a story value. The -1 it starts from comes back when nothing is stored under the name,
    // which keeps a value that was not set apart from one set to 0.
    int32_t Value(const char* name) const {
        int32_t v = -1;
        PlayingData::CurrentState().valueStorage.TryGetValue(name, v);
        return v;
    }
};

}  // namespace

TEST_F(GalleryPhotoTest, TitlesAndTabsOutsideTheirRangeAreRefused) {
    EXPECT_EQ(GalleryMenuTabButtonKindExt::GetText(Tab::Photo), "PHOTO");
    EXPECT_EQ(GalleryMenuTabButtonKindExt::GetText(Tab::Movie), "MOVIE");
    // Return is a kind of tab button like the other two but has no page, hence no title.
    EXPECT_THROW(GalleryMenuTabButtonKindExt::GetText(Tab::Return), std::out_of_range);
    ASSERT_NE(Open(), nullptr);
    EXPECT_THROW(gallery->ChangeTab(3), std::out_of_range);
    EXPECT_THROW(gallery->ChangeTab(-1), std::out_of_range);
    // Index 2 is the return button: it is within the range and accepted, yet the page shown stays
    // 0. Only numbers beyond the three buttons throw.
    EXPECT_NO_THROW(gallery->ChangeTab(2));
    EXPECT_EQ(gallery->SelectTabID(), 0);
    // The sort tabs run from 0 (ALL) to 6, so 7 is the first number past the end.
    EXPECT_THROW(Photo()->ActSort(7), std::out_of_range);
    EXPECT_THROW(GalleryPhotoMenu::SortColor(-1), std::out_of_range);
}

TEST_F(GalleryPhotoTest, OpensOnPhotoWithTheFirstSortTabAndNoMovieFlag) {
    // The flag is static and outlives a gallery. Raising it beforehand shows that opening clears
    // it; left up, the new gallery would count as playing a movie.
    GalleryMenu::isPlayMovie = true;
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(GalleryMenu::isPlayMovie);
    EXPECT_TRUE(gallery->SmartPhone());
    EXPECT_EQ(gallery->subFolderTitle->GetText(), "PHOTO");
    EXPECT_FLOAT_EQ(TabImageAlpha(gallery->tabPhotoButton.Get()), GalleryMenu::changeAlpha);
    EXPECT_FLOAT_EQ(TabImageAlpha(gallery->tabMovieButton.Get()), 0.0f);
    EXPECT_TRUE(Photo()->Owner()->ActiveSelf());
    EXPECT_FALSE(Movies()->Owner()->ActiveSelf());
    EXPECT_FALSE(gallery->smpTapSpace->ActiveSelf());
    EXPECT_EQ(Selected(), SortTab(0));
    EXPECT_TRUE(Photo()->selectedSortButton);
    EXPECT_EQ(Photo()->sortNameText->GetText(), "ALL");
    const platform::Color plate = Photo()->sortNameBg->GetColor();
    EXPECT_FLOAT_EQ(plate.a, 0.4f);
    EXPECT_EQ(Photo()->operationExplanationText->GetText(), GalleryPhotoMenu::sortButtonText);
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
}

TEST_F(GalleryPhotoTest, PrevAndNextOnASortTabSwitchPagesWithTheDecideSound) {
    ASSERT_NE(Open(), nullptr);
    // There are two pages and the switch wraps: up from page 0 gives 1, down from 1 gives 0, and
    // down from 0 gives 1 again.
    Press(Key::PageUp);
    EXPECT_EQ(gallery->SelectTabID(), 1);
    EXPECT_EQ(gallery->subFolderTitle->GetText(), "MOVIE");
    EXPECT_TRUE(Movies()->Owner()->ActiveSelf());
    EXPECT_FALSE(Photo()->Owner()->ActiveSelf());
    EXPECT_EQ(Selected(), Movies()->imageButtons[0]->Owner());
    // The page's own first selection sounds before the decide.
    std::vector<S> sounds = TakeSounds();
    ASSERT_FALSE(sounds.empty());
    // Just the last sound is compared, because the selection on the MOVIE page may ask for its own
    // before it. Going back to PHOTO below asks for the decide and nothing else.
    EXPECT_EQ(sounds.back(), S::Decide);
    Press(Key::PageDown);
    EXPECT_EQ(gallery->SelectTabID(), 0);
    EXPECT_EQ(Selected(), SortTab(0));
    EXPECT_EQ(TakeSounds(), std::vector<S>{S::Decide});
    Press(Key::PageDown);
    EXPECT_EQ(gallery->SelectTabID(), 1);
}

TEST_F(GalleryPhotoTest, TheCursorOntoATabSwitchesThePageWithoutADecide) {
    ASSERT_NE(Open(), nullptr);
    Press(Key::Up);
    EXPECT_EQ(Selected(), gallery->returnButton->Owner());
    // Left of the return button lies the MOVIE tab. Its selection alone switches the page, and the
    // cursor does not stay on the tab but goes on to the first movie.
    Press(Key::Left);
    EXPECT_EQ(gallery->SelectTabID(), 1);
    EXPECT_EQ(Selected(), Movies()->imageButtons[0]->Owner());
    for (S s : TakeSounds())
        EXPECT_NE(s, S::Decide);
}

TEST_F(GalleryPhotoTest, ReturnGoesToTheTitleEntryOfThePageShown) {
    struct Case {
        Tab tab;
        bool cancel;
        TopMenuButtonKind entry;
    };
    for (const Case c : {Case{Tab::Photo, false, TopMenuButtonKind::Photo},
                         Case{Tab::Movie, true, TopMenuButtonKind::Movie}}) {
        ASSERT_NE(Open(c.tab), nullptr);
        // Button 2 is Return. Deciding it and cancelling on it come to the same: the Cancel sound,
        // a request for the title menu and a closed gallery.
        EXPECT_EQ(c.cancel ? gallery->OnCancel(2) : gallery->OnDecide(2), S::Cancel);
        EXPECT_TRUE(Requested("ShowTopMenu", static_cast<int32_t>(c.entry)));
        EXPECT_EQ(Current(), nullptr);
    }
    ASSERT_NE(Open(), nullptr);
    // On a page's tab button, Cancel through the host is ignored: no sound, and the gallery stays.
    EXPECT_EQ(gallery->OnCancel(0), S::None);
    EXPECT_EQ(Current(), gallery);
    // A tap on the return button decides it at once.
    EXPECT_TRUE(gallery->returnButton->Owner()->GetComponent<UiSelectHandler>()->SingleClickMode());
}

TEST_F(GalleryPhotoTest, StillsFromNinetyTwoNeedTheSecondFinaleAndTwoAreNeverShown) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Photo()->thumbnailButtons.size(), 92u);
    std::vector<int> all = ShownStills();
    // Buttons exist for stills 0 to 91, and still 19 is among them but inactive, so 92 buttons
    // show 91 stills.
    EXPECT_EQ(all.size(), 91u);
    EXPECT_EQ(all.back(), 91);
    EXPECT_EQ(std::count(all.begin(), all.end(), 19), 0);

    // The number of buttons is settled when the gallery is built, so it is opened again after the
    // episode opens: 144 buttons, less stills 19 and 94, show 142.
    story.glb.episode[GalleryPhotoMenu::EmberlayEpisode].isOpen = true;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Photo()->thumbnailButtons.size(), 144u);
    all = ShownStills();
    EXPECT_EQ(all.size(), 142u);
    EXPECT_EQ(all.back(), 143);
    for (int hidden : {19, 94})
        EXPECT_EQ(std::count(all.begin(), all.end(), hidden), 0) << hidden;
    // Under its character's tab neither comes back.
    ToTab(2);
    // The catalogue puts still 19 under tab 1 + 19 % 6 = 2 and still 94 under 1 + 94 % 6 = 5, so
    // these are the two tabs where a filter by character alone would show them.
    all = ShownStills();
    EXPECT_EQ(std::count(all.begin(), all.end(), 19), 0);
    ToTab(5);
    all = ShownStills();
    EXPECT_EQ(std::count(all.begin(), all.end(), 94), 0);
}

TEST_F(GalleryPhotoTest, TabsFilterInCatalogueOrderAndAStillShowsUnderEachOfItsTabs) {
    // By the catalogue's rule still 7 would sit under tab 2. Here it gets tabs 1 and 4 instead, so
    // it has to turn up in both lists.
    story.contents.photoDatas[7].sortKinds = {GalleryPhotoButtonKind::ALL,
                                              GalleryPhotoButtonKind::VARDAK,
                                              GalleryPhotoButtonKind::PELLAM};
    ASSERT_NE(Open(), nullptr);
    ToTab(1);
    std::vector<int> vardak = ShownStills();
    // Tab 1 holds the stills with n % 6 == 0, so 7 fits in between 6 and 12; under tab 4, which
    // starts 3, 9, it comes between those. The order is that of the catalogue, not of the kinds.
    EXPECT_EQ(std::vector<int>(vardak.begin(), vardak.begin() + 3), (std::vector<int>{0, 6, 7}));
    ToTab(4);
    std::vector<int> pellam = ShownStills();
    EXPECT_EQ(std::vector<int>(pellam.begin(), pellam.begin() + 3), (std::vector<int>{3, 7, 9}));
    EXPECT_EQ(Photo()->sortNameText->GetText(), Photo()->genreName[4]);
    const platform::Color plate = Photo()->sortNameBg->GetColor();
    // The plate takes the tab's colour from 8-bit parts, hence the tolerance, while the alpha of
    // 0.4 is the same as on ALL.
    EXPECT_NEAR(plate.r, 209.0f / 255.0f, 1e-4f);
    EXPECT_NEAR(plate.g, 159.0f / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(plate.b, 0.0f);
    EXPECT_FLOAT_EQ(plate.a, 0.4f);
    // Moving along the tabs sorted the grid without a decide.
    EXPECT_TRUE(Photo()->selectedSortButton);
    EXPECT_EQ(Photo()->selectedSortButtonID, 4);
}

TEST_F(GalleryPhotoTest, GridNavigationRunsInFivesWithTheGapAndTheTabsAsEdges) {
    // Under VARDAK stills 0, 6, ..., 90: 16 of them, so the last row holds one.
    ASSERT_NE(Open(), nullptr);
    ToTab(1);
    const std::vector<platform::Selectable*>& list = Photo()->Shown();
    ASSERT_EQ(list.size(), 16u);
    // Down from the tab enters the grid at its first still. That clears selectedSortButton,
    // changes the explanation and lights just the still under the cursor.
    Press(Key::Down);
    EXPECT_EQ(Selected(), list[0]->Owner());
    EXPECT_FALSE(Photo()->selectedSortButton);
    EXPECT_EQ(Photo()->operationExplanationText->GetText(), GalleryPhotoMenu::thumbnailsText);
    EXPECT_FLOAT_EQ(ThumbAlpha(0), 1.0f);
    EXPECT_FLOAT_EQ(ThumbAlpha(6), GalleryPhotoMenu::defaultThumbnailsAlpha);
    // Up from the first row leads to the tab in use, here 1, and not to the tab that happens to
    // lie above the column.
    Press(Key::Up);
    EXPECT_EQ(Selected(), SortTab(1));
    // Down from above the gap of the last row lands on the last thumbnail.
    list[13]->Select();
    story.Step();
    // Index 13 is in the third row (10 to 14). Below it would be 18, but the last row holds index
    // 15 alone, so the cursor goes there; without this rule it would be stuck on 13.
    Press(Key::Down);
    EXPECT_EQ(Selected(), list[15]->Owner());
    Press(Key::Right);
    EXPECT_EQ(Selected(), list[15]->Owner());
    // A tab under five stills: all of them are the first row and lead up to it.
    for (auto& p : story.contents.photoDatas)
        p.sortKinds = {GalleryPhotoButtonKind::ALL};
    // The catalogue changes while the gallery is open. Sorting reads the kinds again when a tab is
    // selected, so ToTab is enough to see the three stills.
    for (int n : {2, 40, 77})
        story.contents.photoDatas[static_cast<size_t>(n)].sortKinds.push_back(
            GalleryPhotoButtonKind::OTHERS);
    ToTab(6);
    ASSERT_EQ(ShownStills(), (std::vector<int>{2, 40, 77}));
    for (platform::Selectable* s : Photo()->Shown())
        EXPECT_EQ(s->GetNavigation().selectOnUp.Get(), Photo()->sortButtons[6].Get());
    // The way down is renewed for the other tabs too: even from ALL it leads to still 2, the first
    // one shown now.
    EXPECT_EQ(Photo()->sortButtons[0]->GetNavigation().selectOnDown.Get(), Photo()->Thumbnail(2));
    // An empty tab leaves the tabs without a way down.
    ToTab(5);
    EXPECT_TRUE(ShownStills().empty());
    // A link left over from the previous tab would lead the cursor onto a hidden still.
    EXPECT_EQ(Photo()->sortButtons[5]->GetNavigation().selectOnDown.Get(), nullptr);
}

TEST_F(GalleryPhotoTest, PrevAndNextOnAThumbnailWalkTheTabsWithoutWrapping) {
    ASSERT_NE(Open(), nullptr);
    Press(Key::Down);
    EXPECT_EQ(Selected(), Still(0));
    TakeSounds();
    // On a thumbnail these keys walk the sort tabs, while on a sort tab they switch the page. At
    // tab 0 PageUp does nothing: no move, no page change, no sound.
    Press(Key::PageUp);
    EXPECT_EQ(Photo()->selectedSortButtonID, 0);
    EXPECT_EQ(gallery->SelectTabID(), 0);
    EXPECT_TRUE(TakeSounds().empty());
    Press(Key::PageDown);
    EXPECT_EQ(Photo()->selectedSortButtonID, 1);
    // The cursor goes to the first still of the new tab: still 0 under tab 1, then still 1 under
    // tab 2.
    EXPECT_EQ(Selected(), Still(0));
    Press(Key::PageDown);
    EXPECT_EQ(Photo()->selectedSortButtonID, 2);
    EXPECT_EQ(Selected(), Still(1));
    // The tab in use stays lit although the cursor is in the grid.
    EXPECT_FLOAT_EQ(
        Photo()->sortButtons[2]->Owner()->GetComponent<platform::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_EQ(gallery->SelectTabID(), 0);
    const std::vector<S> sounds = TakeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), S::Input), sounds.end());
    // Four presses lead from tab 2 to tab 6 and the other two are ignored. Still 5 is the first
    // under tab 6, as 1 + 5 % 6 = 6.
    Press(Key::PageDown, 6);
    EXPECT_EQ(Photo()->selectedSortButtonID, 6);
    EXPECT_EQ(Selected(), Still(5));
    TakeSounds();
    Press(Key::PageDown);
    EXPECT_EQ(Photo()->selectedSortButtonID, 6);
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(GalleryPhotoTest, DecideAndCancelOnTabsAndThumbnails) {
    story.glb.photo[1].isOpen = false;
    ASSERT_NE(Open(), nullptr);
    auto* locked = Photo()->ThumbnailImage(1);
    EXPECT_FALSE(locked->image->Owner()->ActiveSelf());
    EXPECT_TRUE(locked->soonImage->Owner()->ActiveSelf());
    // The page has one handler for tabs and stills, with the stills' numbers moved up by
    // ThumbnailsID, so this is still 1. A locked still answers NG and hands nothing to the viewer.
    EXPECT_EQ(Photo()->OnDecide(1 + GalleryPhotoMenu::ThumbnailsID), S::NG);
    EXPECT_EQ(Viewer()->photoDatabase, nullptr);
    // Ok on a tab puts the cursor on its first still.
    ToTab(2);
    Press(Key::Return);
    EXPECT_EQ(Selected(), Still(1));
    EXPECT_FALSE(Photo()->selectedSortButton);
    // Cancel on a thumbnail goes back to the tab, on a tab out of the gallery.
    Press(Key::Escape);
    EXPECT_EQ(Selected(), SortTab(2));
    EXPECT_EQ(Current(), gallery);
    Press(Key::Escape);
    EXPECT_TRUE(Requested("ShowTopMenu", static_cast<int32_t>(TopMenuButtonKind::Photo)));
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(GalleryPhotoTest, TheViewerOpensAndClosesInItsFramesAroundTheThumbnail) {
    story.contents.photoDatas[3].fileNames = {"cg_a", "cg_b", "cg_c", "cg_d", "cg_e"};
    ASSERT_NE(Open(), nullptr);
    Photo()->Thumbnail(3)->Select();
    story.Step();
    TakeSounds();
    Press(Key::Return);
    EXPECT_EQ(TakeSounds(), std::vector<S>{S::Decide});
    // These states hold from the decision until the opening ends: input is off, noTapBg is on, and
    // the scene cannot be replayed yet.
    EXPECT_TRUE(Photo()->selectedThumbnail);
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::AllDisabled);
    EXPECT_TRUE(Viewer()->noTapBg->Enabled());
    EXPECT_FALSE(Viewer()->IsScenePlayable());
    story.Step(ViewerOpenFrames);
    EXPECT_FLOAT_EQ(Viewer()->Alpha(), 1.0f);
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
    EXPECT_FALSE(Viewer()->noTapBg->Enabled());
    EXPECT_EQ(Selected(), Viewer()->stillImage->Owner());
    EXPECT_TRUE(Viewer()->IsScenePlayable());
    // Right four times reaches the last image, a fifth does nothing; left steps back to the
    // first.
    const std::vector<int> rights{1, 2, 3, 4, 4};
    // Five images have the indexes 0 to 4. The fifth press stays on 4, as there is no wrapping;
    // the way back stops at 0 in the same manner.
    for (int expected : rights) {
        Press(Key::Right);
        EXPECT_EQ(Viewer()->imageID, expected);
    }
    EXPECT_TRUE(story.Traced("gallery view image cg_e"));
    for (int expected : {3, 2, 1, 0, 0}) {
        Press(Key::Left);
        EXPECT_EQ(Viewer()->imageID, expected);
    }
    // Deciding the image toggles the caption and the back button.
    Press(Key::Return);
    EXPECT_FALSE(Viewer()->operationExplanation->ActiveSelf());
    EXPECT_FALSE(Viewer()->backButton->Interactable());
    Press(Key::Return);
    EXPECT_TRUE(Viewer()->operationExplanation->ActiveSelf());
    EXPECT_TRUE(Viewer()->backButton->Interactable());
    TakeSounds();
    Press(Key::Escape);
    EXPECT_EQ(TakeSounds(), std::vector<S>{S::Cancel});
    // The viewer lets go of the still as soon as closing starts, so no replay can begin during the
    // fade, while input stays off until the cursor is back.
    EXPECT_EQ(Viewer()->photoDatabase, nullptr);
    EXPECT_FALSE(Viewer()->IsScenePlayable());
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::AllDisabled);
    story.Step(ViewerCloseFrames);
    EXPECT_FLOAT_EQ(Viewer()->Alpha(), 0.0f);
    EXPECT_EQ(Selected(), Still(3));
    EXPECT_FALSE(Photo()->selectedThumbnail);
    EXPECT_FALSE(Viewer()->backButton->Owner()->ActiveSelf());
    // TakeSounds emptied the list after the Cancel, so the reselection of the thumbnail at the end
    // of the closing is silent.
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(GalleryPhotoTest, StillsWithOneImageAndTheAlternativeStillsStopWhereTheyMust) {
    auto& photos = story.contents.photoDatas;
    photos[5].fileNames = {"cg_one"};
    // The viewer knows these stills by their summary text, so the text must equal the title
    // constant exactly for the special rule to apply.
    photos[6].summaryText = std::string(GalleryPhotoMenuPopWindow::difStillTitle1);
    photos[6].fileNames = {"cg_d1", "cg_d2", "cg_d3", "cg_d4", "cg_d5"};
    photos[7].summaryText = std::string(GalleryPhotoMenuPopWindow::difStillTitle2);
    photos[7].fileNames = {"cg_e1", "cg_e2", "cg_e3", "cg_e4", "cg_e5", "cg_e6"};
    ASSERT_NE(Open(), nullptr);
    struct Case {
        int still;
        bool unlocked;
        int last;
    };
    // Without the unlock, still 6 ends at index 2 of its 5 images and still 7 at index 3 of its 6.
    // With it they run to their last image, 4 and 5. Still 5 has one image and stays at 0.
    for (const Case c : {Case{5, false, 0}, Case{6, false, 2}, Case{6, true, 4}, Case{7, false, 3},
                         Case{7, true, 5}}) {
        story.glb.difStill = {c.unlocked, c.unlocked};
        View(c.still);
        // Six calls to the right are more than the five steps the longest list allows, so the
        // index has met its end in each case.
        for (int i = 0; i < 6; ++i)
            Viewer()->ChangeStill(false, true);
        EXPECT_EQ(Viewer()->imageID, c.last) << c.still << " " << c.unlocked;
        // Right first (nothing at the end), then left.
        Viewer()->ChangeStill(true, true);
        EXPECT_EQ(Viewer()->imageID, c.last > 0 ? c.last - 1 : 0) << c.still;
        Press(Key::Escape);
        story.Step(ViewerCloseFrames);
    }
}

TEST_F(GalleryPhotoTest, TheSwimsuitStillWalksItsUnlockedGroupsAndReplaysOnlyAVariant) {
    auto& swim = story.contents.photoDatas[4];
    // The title marks the still as the swimsuit one. Its 27 file names carry two-digit numbers,
    // cg_04-03_01 to cg_04-03_27, so numbers below 10 need the extra zero.
    swim.summaryText = std::string(GalleryPhotoMenuPopWindow::swimsuitStillTitle);
    swim.fileNames.clear();
    for (int i = 1; i <= 27; ++i)
        swim.fileNames.push_back((i < 10 ? "cg_04-03_0" : "cg_04-03_") + std::to_string(i));
    story.glb.swimsuit[static_cast<size_t>(SwimsuitType::PELLAM)].isOpen = true;
    ASSERT_NE(Open(), nullptr);
    View(4);
    EXPECT_TRUE(Viewer()->showSwimsuitStill);
    EXPECT_FALSE(Viewer()->scenePlayback->ActiveSelf());
    const std::vector<std::string> list = Viewer()->SwimsuitList();
    // The first two images belong to the still itself and are listed without an unlock. The PELLAM
    // group adds numbers 19 to 22; groups that are not open leave no gap to step over.
    EXPECT_EQ(list, (std::vector<std::string>{"cg_04-03_01", "cg_04-03_02", "cg_04-03_19",
                                              "cg_04-03_20", "cg_04-03_21", "cg_04-03_22"}));
    std::vector<std::string> walked;
    for (int i = 0; i < 7; ++i) {
        Press(Key::Right);
        walked.push_back(Viewer()->swimsuitStillName);
        // The index counts within the unlocked list. Replay is offered from index 2, here
        // cg_04-03_19, since the images at 0 and 1 are no variants.
        EXPECT_EQ(Viewer()->scenePlayback->ActiveSelf(), Viewer()->imageID > 1);
    }
    EXPECT_EQ(walked.back(), "cg_04-03_22");
    EXPECT_EQ(walked.front(), "cg_04-03_02");
    // The still's own second image starts nothing.
    Press(Key::Left, 4);
    // Seven presses ended on index 5, so four to the left give index 1, the second of the still's
    // own images.
    EXPECT_EQ(Viewer()->swimsuitStillName, "cg_04-03_02");
    Press(Key::End);
    EXPECT_EQ(Current(), gallery);
    EXPECT_EQ(Value("root_pellam"), -1);
    // Reopened, the viewer remembers no variant: no replay until one is shown.
    Press(Key::Escape);
    story.Step(ViewerCloseFrames);
    View(4);
    // A name kept from the last visit would let End replay a variant that is not on the screen.
    EXPECT_TRUE(Viewer()->swimsuitStillName.empty());
    Press(Key::End);
    EXPECT_EQ(Current(), gallery);
}

TEST_F(GalleryPhotoTest, AVariantReplaySetsItsCharactersRouteValue) {
    struct Case {
        const char* name;
        const char* one;  // the value set to 1, or none
        bool replays;
    };
    // Numbers 1 and 2 are the still's own images and do not replay. From 3 on a name replays and
    // sets its route: 8 gives root_renno, 19 root_pellam, 27 root_thornwick. Number 28 lies past
    // the last group, so it replays with no route value set.
    const std::vector<Case> cases{{"cg_04-03_01", nullptr, false},
                                  {"cg_04-03_02", nullptr, false},
                                  {"cg_04-03_08", "root_renno", true},
                                  {"cg_04-03_19", "root_pellam", true},
                                  {"cg_04-03_27", "root_thornwick", true},
                                  {"cg_04-03_28", nullptr, true},
                                  {"cg_04-03", nullptr, false},
                                  {"cg_04-03_x9", nullptr, false}};
    auto& swim = story.contents.photoDatas[4];
    swim.summaryText = std::string(GalleryPhotoMenuPopWindow::swimsuitStillTitle);
    swim.fileNames = {"cg_04-03_01", "cg_04-03_02"};
    for (const Case& c : cases) {
        // Emptied for each case, or the values set by the previous one would hide that nothing was
        // stored.
        PlayingData::CurrentState().valueStorage = {};
        ASSERT_NE(Open(), nullptr);
        View(4);
        // The name is set directly, because the walk through the list could not reach numbers such
        // as 28 or the names without a number.
        Viewer()->swimsuitStillName = c.name;
        testsupport::LogCapture log;
        Press(Key::End);
        EXPECT_EQ(Current() == nullptr, c.replays) << c.name;
        for (const auto name : GalleryPhotoMenu::routeValueNames) {
            // A variant with a route sets its own value to 1 and the other routes to 0, so no
            // earlier choice remains in force. Otherwise the values stay unset and read -1.
            const int32_t expected = c.one ? (name == c.one ? 1 : 0) : -1;
            EXPECT_EQ(Value(std::string(name).c_str()), expected) << c.name << " " << name;
        }
        if (c.replays) {
            // A replay that has started is read to its end, so that the next case opens its
            // gallery from an idle story and not in the middle of this one.
            EXPECT_TRUE(story.adv->IsReplayingStill()) << c.name;
            story.Step(80);
            story.ReadToEnd();
            story.Step(90);
        }
        if (std::string_view(c.name).find("_x") != std::string_view::npos ||
            std::string_view(c.name) == "cg_04-03") {
            EXPECT_TRUE(log.Contains("carries no number")) << c.name;
        }
    }
}

TEST_F(GalleryPhotoTest, AStillWithoutASceneOrWithAnUnknownLabelNeverLeavesTheGallery) {
    story.contents.photoDatas[2].noScene = true;
    story.contents.photoDatas[3].jumpLabel = "scene_99-99";
    ASSERT_NE(Open(), nullptr);
    View(2);
    EXPECT_FALSE(Viewer()->scenePlayback->ActiveSelf());
    EXPECT_FALSE(Viewer()->IsScenePlayable());
    Press(Key::End);
    EXPECT_EQ(Current(), gallery);
    Press(Key::Escape);
    story.Step(ViewerCloseFrames);
    View(3);
    // The viewer offers the replay for a label the story does not have. The label is looked up
    // when End is pressed, and the answer is then NG with the gallery left open, unlike noScene,
    // which takes the button away beforehand.
    EXPECT_TRUE(Viewer()->IsScenePlayable());
    testsupport::LogCapture log;
    TakeSounds();
    Press(Key::End);
    EXPECT_EQ(Current(), gallery);
    EXPECT_EQ(TakeSounds(), std::vector<S>{S::NG});
    EXPECT_TRUE(log.Contains("still 3 has no scene"));
    EXPECT_FALSE(story.adv->IsReplayingStill());
}

TEST_F(GalleryPhotoTest, TheCarStillOpensOnItsGalleryPicture) {
    story.contents.photoDatas[8].fileNames = {"cg_car-28_01", "cg_car-28_02"};
    ASSERT_NE(Open(), nullptr);
    testsupport::LogCapture log;
    View(8);
    // The log shows which picture was asked for: the first image is replaced by the one ending in
    // -thum, while the second, reached by Right, keeps the file name from the catalogue.
    EXPECT_TRUE(log.Contains("cg_car-28-thum"));
    EXPECT_FALSE(log.Contains("cg_car-28_01"));
    Press(Key::Right);
    EXPECT_TRUE(log.Contains("cg_car-28_02"));
}

TEST_F(GalleryPhotoTest, AReplayFromPellamComesBackOnPellamWithTheStillSelectedSilently) {
    ASSERT_NE(Open(), nullptr);
    ToTab(4);
    // Still 21 is the fourth under PELLAM (3, 9, 15, 21, ...).
    View(21);
    // The sort tab is kept in a static member because the gallery is destroyed for the replay; the
    // new one reads it to come back on the same tab.
    EXPECT_EQ(GalleryPhotoMenu::outsideSortButtonID, 4);
    Press(Key::End);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_TRUE(story.adv->IsReplayingStill());
    story.Step(80);
    // Text 4, the line between the still's markers; the swimsuit's line before it is passed.
    EXPECT_TRUE(story.Traced("fastforward stop replay 4"));
    story.ReadToEnd();
    story.menus->ClearRequests();
    // Reading to the end finishes the replay; these steps bring the gallery back and let its
    // opening run out.
    story.Step(90);
    EXPECT_FALSE(story.Traced("text=5"));
    // The gallery from before the replay is gone, so the pointer must be fetched again before
    // Photo() or Still() use it.
    gallery = Current();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->SelectTabID(), 0);
    EXPECT_EQ(Selected(), Still(21));
    EXPECT_EQ(Photo()->selectedSortButtonID, 4);
    EXPECT_EQ(Photo()->sortNameText->GetText(), Photo()->genreName[4]);
    EXPECT_FLOAT_EQ(
        Photo()->sortButtons[4]->Owner()->GetComponent<platform::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(ThumbAlpha(21), 1.0f);
    // Still 0 belongs to tab 1. Were the grid back on ALL, it would be shown.
    EXPECT_FALSE(Still(0)->ActiveSelf());
    EXPECT_TRUE(MyInput::Menu().Enabled());
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_TRUE(story.Traced("gallery back 21"));
}

TEST_F(GalleryPhotoTest, OkHeldAsTheGalleryComesBackFromAReplayOpensTheViewerOnce) {
    // The return selects the still and gives input back before the host's opening fade ends,
    // which hands the menu input over again while the viewer is opening.
    MenuManager::ShowGalleryMenu(GalleryMenuTabButtonKind::Photo, 10);
    // Open is not used, since its 14 steps would pass the very frames in which the key has to be
    // down.
    gallery = Current();
    ASSERT_NE(gallery, nullptr);
    std::vector<MenuSe> sounds;
    // Twice the opening time leaves room for a second opening to show itself. A tap in each frame
    // stands for the held key.
    for (int f = 0; f < 2 * ViewerOpenFrames; ++f) {
        story.Tap(platform::Key::Return);
        story.Step();
        // TakeSounds empties the record, so the sounds of each frame are gathered here to count
        // over the whole run.
        for (MenuSe se : TakeSounds())
            sounds.push_back(se);
    }
    const auto opens = std::count_if(story.trace.begin(), story.trace.end(), [](const auto& line) {
        return line.ends_with("gallery view open still 10");
    });
    EXPECT_EQ(opens, 1) << ::testing::PrintToString(story.trace);
    // Once the viewer is open the taps reach its image, where they toggle the caption and ask for
    // no further Decide.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), MenuSe::Decide), 1);
    EXPECT_FALSE(Viewer()->Opening());
    EXPECT_FLOAT_EQ(Viewer()->Alpha(), 1.0f);
}
