/*
 * Runs the photo page on one set of select callbacks with two ID ranges: IDs below SortCount are
 * sort tabs, and IDs from ThumbnailsID up are stills, offset by that constant. Choosing a tab runs
 * ActSort, which shows the matching thumbnails and relinks the cursor neighbours; deciding a still
 * opens popWindow, from which StartReplay can leave for the scene. selectedSortButtonID ties these
 * paths together and has to be set before ActSort runs. After a replay,
 * OutsideSelectThumbnailButton restores tab and still over several frames.
 */
#include "menus/gallery/GalleryPhotoMenu.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

#include "content/AssetLoader.h"
#include "content/ContentsDatabase.h"
#include "content/GlobalData.h"
#include "content/PlayingData.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MyInput.h"
#include "input/NavigationUtil.h"
#include "input/ScrollUtil.h"
#include "input/UiSelectHandler.h"
#include "menus/IMenuManagerListener.h"
#include "menus/MenuUtil.h"
#include "menus/gallery/GalleryMenu.h"
#include "menus/gallery/GalleryPhotoImageButton.h"
#include "menus/gallery/GalleryPhotoMenuPopWindow.h"
#include "menus/gallery/GallerySelection.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace {

// A still listed in hiddenStills is left out of the grid under each tab, the unfiltered tab 0
// included.
bool IsHidden(int32_t stillID) {
    const auto& hidden = GalleryPhotoMenu::hiddenStills;
    return std::find(hidden.begin(), hidden.end(), stillID) != hidden.end();
}

// Uses the button's CanvasGroup when it has one, otherwise the alpha of its own Image with the
// colour kept. With neither, nothing changes.
void SetSelectableAlpha(platform::Selectable* button, float alpha) {
    if (!button) return;
    if (auto* group = button->Owner()->GetComponent<platform::CanvasGroup>()) {
        group->SetAlpha(alpha);
    } else if (auto* image = button->Owner()->GetComponent<platform::Image>()) {
        platform::Color c = image->GetColor();
        c.a = alpha;
        image->SetColor(c);
    }
}

// Returns a changed copy, so the caller can replace one direction, keep the others and write it
// back. The argument must not be null; SetDown and SetUp check that first.
platform::Navigation Explicit(platform::Selectable* s) {
    platform::Navigation nav = s->GetNavigation();
    nav.mode = platform::Navigation::Mode::Explicit;
    return nav;
}

}  // namespace

// The table holds one row per tab with channels from 0 to 255, which are divided by 255. Index 3,
// for example, is {237, 23, 133} and gives about 0.93, 0.09 and 0.52. The alpha is the same for
// each tab, and an index outside the table throws.
platform::Color GalleryPhotoMenu::SortColor(int32_t index) {
    static constexpr std::array<std::array<int, 3>, SortCount> kColours{{{255, 255, 255},
                                                                         {0, 0, 0},
                                                                         {32, 54, 102},
                                                                         {237, 23, 133},
                                                                         {209, 159, 0},
                                                                         {0, 79, 67},
                                                                         {189, 0, 11}}};
    if (index < 0 || index >= SortCount) throw std::out_of_range("index: " + std::to_string(index));
    const auto& c = kColours[static_cast<size_t>(index)];
    return platform::Color{static_cast<float>(c[0]) / 255.0f, static_cast<float>(c[1]) / 255.0f,
                           static_cast<float>(c[2]) / 255.0f, sortNameBgAlpha};
}

void GalleryPhotoMenu::Bind(platform::Binder& b) {
    b.Ref("returnButton", returnButton);
    b.Ref("scroll", scroll);
    b.Refs("sortButtons", sortButtons);
    b.Value("genreName", genreName);
    b.Ref("sortNameBg", sortNameBg);
    b.Ref("sortNameText", sortNameText);
    b.Value("imagePrefab", imagePrefab);
    b.Ref("contentParent", contentParent);
    b.Ref("operationExplanation", operationExplanation);
    b.Ref("operationExplanationText", operationExplanationText);
    b.Ref("popWindow", popWindow);
    b.Method("OnScenePlaybackButton", [this] { OnScenePlaybackButton(); });
}

void GalleryPhotoMenu::Awake() {
    smartPhone = true;
    if (operationExplanation) operationExplanation->SetActive(false);
    // Position k becomes the tab's handler ID and later its sort index, so an empty slot is
    // skipped without renumbering the tabs after it.
    for (size_t k = 0; k < sortButtons.size(); ++k) {
        platform::Selectable* tab = sortButtons[k].Get();
        if (!tab) continue;
        if (auto* handler = tab->Owner()->GetComponent<UiSelectHandler>())
            handler->SetListener(this, static_cast<int32_t>(k));
        SetSelectableAlpha(tab, defaultSortButtonAlpha);
    }
    BuildThumbnails();
    if (operationExplanationText) operationExplanationText->SetText(std::string(sortButtonText));
    // Only bound tabs are chained, so an empty slot does not break the row. The Up links to the
    // return button are added after SetupHorizontal, on top of the left and right links.
    std::vector<platform::Selectable*> tabs;
    for (const auto& tab : sortButtons)
        if (tab) tabs.push_back(tab.Get());
    NavigationUtil::SetupHorizontal(tabs);
    for (platform::Selectable* tab : tabs)
        SetUp(tab, returnButton.Get());
}

void GalleryPhotoMenu::BuildThumbnails() {
    if (!ContentsDatabase::instance || !imagePrefab || !contentParent) return;
    const auto& photos = ContentsDatabase::PhotoDatas();
    // Without global data, or with an episode list too short to hold EmberlayEpisode, the episode
    // counts as closed.
    const bool emberlay = GlobalData::instance &&
                          GlobalData::Episode().size() > static_cast<size_t>(EmberlayEpisode) &&
                          GlobalData::Episode()[static_cast<size_t>(EmberlayEpisode)].isOpen;
    thumbnailButtons.reserve(photos.size());
    thumbnailImages.reserve(photos.size());
    for (size_t i = 0; i < photos.size(); ++i) {
        const auto n = static_cast<int32_t>(i);
        // The stills left out are all at the end of the list, so in both thumbnail lists the
        // position still equals the still ID. Skipping one in the middle would shift each ID after
        // it.
        if (n >= EmberlayFirstStill && !emberlay) continue;
        platform::SceneObject* made = imagePrefab.Instantiate(contentParent.Get());
        platform::Selectable* button = made ? made->GetComponent<platform::Selectable>() : nullptr;
        // Both lists get an entry even when the instance could not be made, again to keep position
        // and still ID equal.
        thumbnailButtons.emplace_back(button);
        thumbnailImages.emplace_back(made ? made->GetComponent<GalleryPhotoImageButton>() : nullptr);
        if (!made) continue;
        made->SetName("Still" + std::to_string(n));
        // The offset keeps still IDs apart from the tab IDs that arrive in the same callbacks.
        if (auto* handler = made->GetComponent<UiSelectHandler>())
            handler->SetListener(this, n + ThumbnailsID);
        if (auto* image = made->GetComponent<GalleryPhotoImageButton>()) {
            image->SetAlpha(defaultThumbnailsAlpha);
            image->SetOpen(IsOpen(n));
        }
    }
    if (GalleryMenu::PicturesReady()) ShowThumbnails();
}

// Only open stills load a picture. Locked ones are passed over, since BuildThumbnails has made
// their placeholder active in place of the image.
void GalleryPhotoMenu::ShowThumbnails() {
    if (!ContentsDatabase::instance) return;
    const auto& photos = ContentsDatabase::PhotoDatas();
    for (size_t i = 0; i < thumbnailButtons.size() && i < photos.size(); ++i) {
        GalleryPhotoImageButton* image = ThumbnailImage(static_cast<int32_t>(i));
        if (image && image->image && IsOpen(static_cast<int32_t>(i)))
            image->image->SetSprite(AssetLoader::LoadPicture(photos[i].thumbnail));
    }
}

void GalleryPhotoMenu::OnEnable() {
    StartRoutine(ReturnDownNeighbour());
}

// Points the return button's Down at the first tab, the counterpart of the Up links that Awake
// gives the tabs. It is repeated a frame after each enable.
platform::Routine GalleryPhotoMenu::ReturnDownNeighbour() {
    co_await platform::NextFrame{};
    if (returnButton && !sortButtons.empty() && sortButtons[0])
        SetDown(returnButton.Get(), sortButtons[0].Get());
}

void GalleryPhotoMenu::Start() {
    externalSelection = false;
    if (!sortButtons.empty() && sortButtons[0]) sortButtons[0]->Select();
}

// Prev and Next switch tabs only while the cursor is on a thumbnail that has not been opened.
// OnChoice sets selectedSortButton on a tab and clears it on a still; OnDecide sets
// selectedThumbnail when a still opens, and the next OnChoice clears it. If both keys are pushed
// in one frame, Prev wins.
void GalleryPhotoMenu::Update() {
    if (!selectedSortButton && !selectedThumbnail) {
        if (MyInput::Menu().Prev().Push()) {
            PrevNextCount(-1);
        } else if (MyInput::Menu().Next().Push()) {
            PrevNextCount(+1);
        }
    }
    if (popWindow && popWindow->IsScenePlayable() && MyInput::Menu().Log().Push()) StartReplay();
}

// A missing data instance, a negative ID or an ID beyond the photo list all count as locked.
bool GalleryPhotoMenu::IsOpen(int32_t stillID) const {
    if (!GlobalData::instance || stillID < 0) return false;
    const auto& photo = GlobalData::Photo();
    return static_cast<size_t>(stillID) < photo.size() &&
           photo[static_cast<size_t>(stillID)].isOpen;
}

// Null covers an ID out of range, a still that got no button and a button that failed to build, so
// callers test the result.
platform::Selectable* GalleryPhotoMenu::Thumbnail(int32_t stillID) const {
    if (stillID < 0 || static_cast<size_t>(stillID) >= thumbnailButtons.size()) return nullptr;
    return thumbnailButtons[static_cast<size_t>(stillID)].Get();
}

GalleryPhotoImageButton* GalleryPhotoMenu::ThumbnailImage(int32_t stillID) const {
    if (stillID < 0 || static_cast<size_t>(stillID) >= thumbnailImages.size()) return nullptr;
    return thumbnailImages[static_cast<size_t>(stillID)].Get();
}

// A null target clears the link, which ActSort uses for tabs with no stills below them.
void GalleryPhotoMenu::SetDown(platform::Selectable* from, platform::Selectable* to) {
    if (!from) return;
    platform::Navigation nav = Explicit(from);
    nav.selectOnDown = to;
    from->SetNavigation(nav);
}

void GalleryPhotoMenu::SetUp(platform::Selectable* from, platform::Selectable* to) {
    if (!from) return;
    platform::Navigation nav = Explicit(from);
    nav.selectOnUp = to;
    from->SetNavigation(nav);
}

// An index that matches no tab dims them all; SetThumbnailAlphas works the same way with -1.
void GalleryPhotoMenu::SetSortAlphas(int32_t current) {
    for (size_t k = 0; k < sortButtons.size(); ++k) {
        SetSelectableAlpha(sortButtons[k].Get(),
                           static_cast<int32_t>(k) == current ? 1.0f : defaultSortButtonAlpha);
    }
}

void GalleryPhotoMenu::SetThumbnailAlphas(int32_t stillID) {
    for (size_t n = 0; n < thumbnailImages.size(); ++n) {
        if (GalleryPhotoImageButton* image = thumbnailImages[n].Get())
            image->SetAlpha(static_cast<int32_t>(n) == stillID ? 1.0f : defaultThumbnailsAlpha);
    }
}

void GalleryPhotoMenu::InitSelected() {
    // Set before the selection, because OnChoice passes the flag to MenuUtil::SelectionSe when it
    // picks the sound.
    externalSelection = true;
    if (!sortButtons.empty()) GallerySelection::Select(*this, sortButtons[0].Get());
}

void GalleryPhotoMenu::InitAlpha() {
    SetThumbnailAlphas(-1);
}

// ActSort has to run before the selection, since it fills the list from which
// SelectThumbnailButton takes the first still. The caller sets selectedSortButtonID beforehand.
void GalleryPhotoMenu::ChangeTab(int32_t index) {
    SetSortAlphas(index);
    ActSort(index);
    SelectThumbnailButton(index);
}

// Shows the stills of one tab, then rebuilds the cursor links around them. It does not move the
// cursor or change selectedSortButtonID; both are left to the callers.
void GalleryPhotoMenu::ActSort(int32_t index) {
    if (index < 0 || index >= SortCount) throw std::out_of_range("index: " + std::to_string(index));
    if (sortNameText && static_cast<size_t>(index) < genreName.size())
        sortNameText->SetText(genreName[static_cast<size_t>(index)]);
    if (sortNameBg) sortNameBg->SetColor(SortColor(index));

    const auto* photos = ContentsDatabase::instance ? &ContentsDatabase::PhotoDatas() : nullptr;
    shown.clear();
    // For tab 0 the list of the last genre is kept, and SelectThumbnailButton does not read it for
    // that tab.
    if (index != 0) sortThumbnailButtons.clear();
    for (size_t i = 0; i < thumbnailButtons.size(); ++i) {
        platform::Selectable* button = thumbnailButtons[i].Get();
        if (!button) continue;
        const auto n = static_cast<int32_t>(i);
        // Tab 0 shows each still that is not hidden. Other tabs also need the tab's index, cast to
        // GalleryPhotoButtonKind, among the record's sortKinds, so the enum values have to follow
        // the order of the tabs. A still without a record appears only under tab 0.
        bool show = !IsHidden(n);
        if (show && index != 0) {
            const std::vector<GalleryPhotoButtonKind>* kinds =
                photos && i < photos->size() ? &(*photos)[i].sortKinds : nullptr;
            show = kinds && std::find(kinds->begin(), kinds->end(),
                                      static_cast<GalleryPhotoButtonKind>(index)) != kinds->end();
        }
        button->Owner()->SetActive(show);
        if (!show) continue;
        shown.push_back(button);
        if (index != 0) sortThumbnailButtons.push_back(button);
    }

    // Only the shown buttons are linked, so the cursor does not lead to a deactivated one.
    NavigationUtil::Setup(shown, Columns);
    const size_t count = shown.size();
    // With a short last row, buttons above its gap can end up with no lower neighbour; these get
    // the last still instead. For example, 12 stills in rows of 5 give a remainder of 2 and
    // lastRow 10, so positions 7, 8 and 9 go down to position 11. Links that Setup has already
    // made are left alone.
    if (count % Columns != 0) {
        const size_t lastRow = count - count % Columns;
        for (size_t i = 0; i < lastRow; ++i) {
            if (!shown[i]->GetNavigation().selectOnDown) SetDown(shown[i], shown.back());
        }
    }
    // Each tab leads down to the first shown still. An empty genre clears the link, so that Down
    // does not reach a button left over from the previous tab.
    for (const auto& tab : sortButtons)
        SetDown(tab.Get(), shown.empty() ? nullptr : shown.front());
    // The first row leads up to the tab in selectedSortButtonID, not to the one in index. Callers
    // therefore store the new tab first, or Up would go to the old one.
    platform::Selectable* current =
        static_cast<size_t>(selectedSortButtonID) < sortButtons.size()
            ? sortButtons[static_cast<size_t>(selectedSortButtonID)].Get()
            : nullptr;
    for (size_t i = 0; i < count && i < static_cast<size_t>(Columns); ++i)
        SetUp(shown[i], current);
    if (StoryTrace::Enabled())
        StoryTrace::Write("gallery sort " + std::to_string(index) + " " + std::to_string(count));
}

// Takes a tab index, not a still ID. Tab 0 goes straight to still 0 because ActSort fills no genre
// list for it; another tab goes to its first shown still, and an empty genre leaves the cursor
// where it is.
void GalleryPhotoMenu::SelectThumbnailButton(int32_t index) {
    if (index == ThumbnailsID) return;
    if (index == 0) {
        if (platform::Selectable* first = Thumbnail(0)) first->Select();
        return;
    }
    if (!sortThumbnailButtons.empty()) sortThumbnailButtons.front()->Select();
}

void GalleryPhotoMenu::PrevNextCount(int32_t delta) {
    const int32_t next = selectedSortButtonID + delta;
    // The tabs do not wrap around: Prev on the first and Next on the last do nothing and play no
    // sound.
    if (next < 0 || next > SortCount - 1) return;
    externalSelection = false;
    // The tab walked to is the current one from now on, so that the next press goes on from it.
    selectedSortButtonID = next;
    ChangeTab(next);
    MenuManager::PlayMenuSe(MenuSe::Input);
}

void GalleryPhotoMenu::ScrollToTop() {
    if (scroll) scroll->SetVerticalNormalizedPosition(1.0f);
}

MenuSe GalleryPhotoMenu::OnChoice(int32_t id) {
    // A new choice ends the opened state of a still, so Prev and Next work again once the cursor
    // is on a thumbnail.
    selectedThumbnail = false;
    if (id >= 0 && id < SortCount) {
        if (operationExplanationText)
            operationExplanationText->SetText(std::string(sortButtonText));
        selectedSortButton = true;
        selectedSortButtonID = id;
        SetSortAlphas(id);
        SetThumbnailAlphas(-1);
        // Follows the assignment of selectedSortButtonID, which ActSort reads for the Up links of
        // the first row.
        ActSort(id);
        ScrollToTop();
    } else if (id >= ThumbnailsID) {
        if (operationExplanationText)
            operationExplanationText->SetText(std::string(thumbnailsText));
        selectedSortButton = false;
        const int32_t still = id - ThumbnailsID;
        SetThumbnailAlphas(still);
        if (platform::Selectable* button = Thumbnail(still))
            ScrollUtil::ScrollToSelectedButtonVertical(scroll.Get(), button);
    }
    return MenuUtil::SelectionSe(externalSelection);
}

// On a tab, deciding moves the cursor down into the grid; on a still, it opens the viewer. A
// locked still answers NG.
MenuSe GalleryPhotoMenu::OnDecide(int32_t id) {
    if (id >= 0 && id < SortCount) {
        selectedSortButton = false;
        SelectThumbnailButton(id);
        return MenuSe::Input;
    }
    const int32_t still = id - ThumbnailsID;
    // The viewer is up (or opening) over the thumbnail: a second decide would start its opening
    // again. The menu host can hand input back while it opens (after a replay, the return
    // selects the still before the host's own opening fade has ended).
    if (still >= 0 && popWindow && popWindow->photoDatabase) return MenuSe::None;
    // The test for a negative still comes first, which keeps the cast to size_t in the later
    // comparison meaningful.
    if (still < 0 || !IsOpen(still) || !ContentsDatabase::instance ||
        static_cast<size_t>(still) >= ContentsDatabase::PhotoDatas().size()) {
        return MenuSe::NG;
    }
    // The viewer is handed the address of this record and not a copy, so it has to be a reference
    // into the database's own list.
    const GalleryPhotoDatabase& record = ContentsDatabase::PhotoDatas()[static_cast<size_t>(still)];
    selectedThumbnailID = still;
    selectedThumbnail = true;
    externalSelection = true;
    // Kept apart from selectedSortButtonID, so that OutsideSelect can return to the tab from which
    // the still was opened.
    outsideSortButtonID = selectedSortButtonID;
    std::shared_ptr<platform::Sprite> first;
    // Only the first picture is loaded here, and one particular name is exchanged for its gallery
    // version. A record without file names passes an empty sprite.
    if (!record.fileNames.empty()) {
        const std::string& name = record.fileNames.front();
        first = AssetLoader::LoadPicture(name == merrowCarStill ? merrowGalleryCarStill
                                                                : std::string_view(name));
    }
    if (StoryTrace::Enabled()) StoryTrace::Write("gallery still " + std::to_string(still));
    if (popWindow) popWindow->SetShow(Thumbnail(still), std::move(first), &record);
    return MenuSe::Decide;
}

// Cancel works in two steps: from a still it returns to the current tab, and from a tab it leaves
// for the top menu.
MenuSe GalleryPhotoMenu::OnCancel(int32_t id) {
    if (id >= 0 && id < SortCount) {
        if (StoryTrace::Enabled()) StoryTrace::Write("gallery return photo");
        MenuManager::ShowTopMenu(TopMenuButtonKind::Photo);
        return MenuSe::Cancel;
    }
    if (static_cast<size_t>(selectedSortButtonID) < sortButtons.size() &&
        sortButtons[static_cast<size_t>(selectedSortButtonID)]) {
        sortButtons[static_cast<size_t>(selectedSortButtonID)]->Select();
    }
    return MenuSe::Input;
}

void GalleryPhotoMenu::OnScenePlaybackButton() {
    if (popWindow && popWindow->IsScenePlayable()) StartReplay();
}

// Reads the number in the third part of a name divided by underscores. In "a_b_12_c" the loop
// moves start to 2 and then to 4, the next underscore is at 6, and the part "12" gives 12. On
// failure the result is false and number is left untouched.
bool GalleryPhotoMenu::VariantNumber(std::string_view name, int32_t& number) {
    size_t start = 0;
    for (int part = 0; part < 2; ++part) {
        const size_t cut = name.find('_', start);
        if (cut == std::string_view::npos) return false;
        start = cut + 1;
    }
    // When no further underscore follows, npos is cut down to the length of the name, so the third
    // part may also be the last.
    const size_t end = std::min(name.find('_', start), name.size());
    const std::string_view third = name.substr(start, end - start);
    if (third.empty()) return false;
    int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(third.data(), third.data() + third.size(), value);
    // from_chars stops at the first character that is not a digit, so the end pointer is compared
    // too: "12x" fails instead of giving 12. A value too large for int32_t fails through ec.
    if (ec != std::errc{} || ptr != third.data() + third.size()) return false;
    number = value;
    return true;
}

// Writes all the route values, 1 for the chosen one and 0 for the others, so a choice from an
// earlier replay does not stay set. The enum's number is used as the position in routeValueNames,
// so the two orders have to agree.
void GalleryPhotoMenu::SetSwimsuitFlag(SwimsuitType type) {
    if (!PlayingData::instance) return;
    auto& values = PlayingData::CurrentState().valueStorage;
    const auto chosen = static_cast<int32_t>(type);
    for (size_t i = 0; i < routeValueNames.size(); ++i)
        values.Set(routeValueNames[i], static_cast<int32_t>(i) == chosen ? 1 : 0);
}

// Needs a popWindow; both callers make sure of it through IsScenePlayable. The still is the one
// OnDecide opened last.
void GalleryPhotoMenu::StartReplay() {
    const int32_t still = selectedThumbnailID;
    if (popWindow->showSwimsuitStill) {
        const std::string name = popWindow->swimsuitStillName;
        if (name.empty()) return;
        int32_t v = 0;
        if (!VariantNumber(name, v)) {
            Util::LogErr("GalleryPhotoMenu: the variant " + name +
                         " carries no number in its third part; no replay");
            return;
        }
        // The variant number selects the route. The bounds are inclusive and tested in rising
        // order, so 15 fails the tests for 6 and 12 and falls under 18, which is BRISAULT. Numbers
        // up to 2 start no replay, and above 27 the route values stay as they are.
        if (v <= 2) return;
        if (v <= 6) {
            SetSwimsuitFlag(SwimsuitType::VARDAK);
        } else if (v <= 12) {
            SetSwimsuitFlag(SwimsuitType::RENNO);
        } else if (v <= 18) {
            SetSwimsuitFlag(SwimsuitType::BRISAULT);
        } else if (v <= 22) {
            SetSwimsuitFlag(SwimsuitType::PELLAM);
        } else if (v <= 27) {
            SetSwimsuitFlag(SwimsuitType::THORNWICK);
        }
    }
    // A scene that cannot be found would leave the player on a black screen with no menu:
    // look first, and stay in the gallery.
    IMenuManagerListener* story = MenuManager::Listener();
    if (!story || !story->CanStartStillScene(still)) {
        Util::LogErr("GalleryPhotoMenu: still " + std::to_string(still) +
                     " has no scene to replay");
        MenuManager::PlayMenuSe(MenuSe::NG);
        return;
    }
    if (StoryTrace::Enabled()) StoryTrace::Write("gallery replay " + std::to_string(still));
    MenuManager::PlayMenuSe(MenuSe::Decide);
    // The checks that can end the replay all come before this, so a refusal leaves the menus
    // standing. The scene starts only after they are dismissed.
    MenuManager::DismissAllMenu();
    story->StartStillScene(still);
}

// Does nothing beyond setting the flag when the still is locked or has no button.
void GalleryPhotoMenu::OutsideSelectThumbnailButton(int32_t stillID) {
    externalSelection = true;
    if (!IsOpen(stillID) || !Thumbnail(stillID)) return;
    StartRoutine(OutsideSelect(stillID));
}

// Brings back tab, filter and cursor in steps a frame apart. Menu input is off from the first step
// to the last, so a key press cannot move the cursor while the grid is half restored.
platform::Routine GalleryPhotoMenu::OutsideSelect(int32_t stillID) {
    MyInput::Menu().SetEnabled(false);
    co_await platform::NextFrame{};
    // The clamp keeps the saved tab within the range that ActSort accepts without throwing.
    const int32_t k = std::clamp(outsideSortButtonID, 0, SortCount - 1);
    if (k != 0) SetSortAlphas(k);
    externalSelection = true;
    if (platform::Selectable* button = Thumbnail(stillID)) button->Select();
    // Set before ActSort below, so that the first row leads up to the restored tab.
    selectedSortButtonID = k;
    co_await platform::NextFrame{};
    if (k != 0) {
        ActSort(k);
        co_await platform::NextFrame{};
    }
    externalSelection = true;
    // Called directly to set highlight, help text and scroll position for the still after ActSort
    // has rearranged the grid. The sound it returns is dropped, so this step is silent.
    OnChoice(stillID + ThumbnailsID);
    MyInput::Menu().SetEnabled(true);
    if (StoryTrace::Enabled()) StoryTrace::Write("gallery back " + std::to_string(stillID));
}
