/*
 * Runs the glossary as two views in turn, a list with one row per entry and the detail of a chosen
 * entry. Awake builds the rows and links the navigation, and Start selects the first row. The
 * controls report to OnChoice, OnDecide and OnCancel with an id, which for a row is its index in
 * the records, the catalogue and both row vectors. Opening an entry clears its unread mark, and
 * leaving the list checks whether any such mark is left.
 */
#include "menus/collection/ArchiveMenu.h"

#include <algorithm>
#include <optional>

#include "content/ContentsDatabase.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "input/NavigationUtil.h"
#include "input/ScrollUtil.h"
#include "input/UiSelectHandler.h"
#include "menus/MenuUtil.h"
#include "menus/collection/ArchiveButton.h"
#include "menus/collection/ArchiveDetail.h"
#include "menus/host/MenuManager.h"
#include "menus/host/MenuReturn.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace {

void Trace(const std::string& line) {
    if (StoryTrace::Enabled()) StoryTrace::Write("archive " + line);
}

void Show(platform::Component* component, bool active) {
    if (component) component->Owner()->SetActive(active);
}

}  // namespace

void ArchiveMenu::Bind(platform::Binder& b) {
    b.Ref("returnButton", returnButton);
    b.Ref("scroll", scroll);
    b.Ref("archivesList", archivesList);
    b.Value("buttonPrefab", buttonPrefab);
    b.Ref("contentParent", contentParent);
    b.Value("unopenedTitleText", unopenedTitleText);
    b.Value("unopenedEpisodeText", unopenedEpisodeText);
    b.Ref("subBar", subBar);
    b.Ref("subFolderTitle", subFolderTitle);
    b.Ref("archiveDetail", archiveDetail);
    b.Ref("detailScrollbar", detailScrollbar);
}

ArchiveButton* ArchiveMenu::Row(size_t i) const {
    return i < rows.size() ? rows[i] : nullptr;
}

// Reads the live record, so it needs GlobalData. The test for a negative id comes before the cast,
// which would turn it into a large index.
bool ArchiveMenu::IsOpen(int32_t arg) const {
    return GlobalData::instance && arg >= 0 &&
           arg < static_cast<int32_t>(GlobalData::Archive().size()) &&
           GlobalData::Archive()[static_cast<size_t>(arg)].isOpen;
}

bool ArchiveMenu::DetailShown() const {
    return archiveDetail && archiveDetail->Owner()->ActiveSelf();
}

void ArchiveMenu::Awake() {
    // The ids of this button and the scrollbar must lie outside the row indexes, because the
    // handlers test for them first and would take a row with the same number for them.
    UiSelectHandler::Listen(returnButton.Get(), this, returnButtonID, true);
    UiSelectHandler::Listen(detailScrollbar.Get(), this, detailScrollbarID);
    CreateEntries();
    if (!archiveButtons.empty()) {
        NavigationUtil::SetupVertical(archiveButtons);
        if (platform::Selectable* first = archiveButtons[0]) {
            platform::Navigation nav = first->GetNavigation();
            // SetupVertical is given only the rows, so the way up from the first row to the return
            // button is added after it.
            nav.selectOnUp = returnButton.Get();
            first->SetNavigation(nav);
        }
    }
    SetReturnNavigation(archiveButtons.empty() ? nullptr : archiveButtons[0], true);
    if (subBar) subBar->SetActive(false);
    Show(subFolderTitle.Get(), false);
}

void ArchiveMenu::CreateEntries() {
    if (!GlobalData::instance || !ContentsDatabase::instance || !buttonPrefab || !contentParent)
        return;
    const std::vector<Collectible>& records = GlobalData::Archive();
    const std::vector<ArchiveDatabase>& catalogue = ContentsDatabase::ArchiveDatas();
    // Only entries that have both a record and a catalogue text get a row: 60 records and 58 texts
    // give 58 rows.
    const size_t count = std::min(records.size(), catalogue.size());
    archiveButtons.reserve(count);
    rows.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        platform::SceneObject* entry = buttonPrefab.Instantiate(contentParent.Get());
        if (!entry) break;
        auto* button = entry->GetComponent<platform::Selectable>();
        auto* row = entry->GetComponent<ArchiveButton>();
        // Both vectors grow together, even by a null when the prefab lacks a component. Skipping
        // one would shift every later row against its id.
        archiveButtons.push_back(button);
        rows.push_back(row);
        UiSelectHandler::Listen(button, this, static_cast<int32_t>(i));
        if (!row) continue;
        if (row->canvasGroup) row->canvasGroup->SetAlpha(defaultAlpha);
        if (row->archiveNumber) row->archiveNumber->SetText(MenuUtil::Number(static_cast<int>(i)));
        if (row->unreadIcon) row->unreadIcon->SetActive(records[i].unread);
        if (records[i].isOpen) {
            if (row->archiveTitle) row->archiveTitle->SetText(catalogue[i].titleText);
            if (row->episodeText) row->episodeText->SetText(catalogue[i].episodeText);
        } else {
            if (row->archiveTitle) row->archiveTitle->SetText(unopenedTitleText);
            if (row->episodeText) row->episodeText->SetText(unopenedEpisodeText);
            if (row->unreadIcon) row->unreadIcon->SetActive(false);
            if (row->nextIcon) row->nextIcon->SetActive(false);
            if (row->canvasGroup) row->canvasGroup->SetAlpha(unOpenAlpha);
        }
    }
}

// From the list, only Down leads on, to the first row. From the detail, Up, Right and Down all
// lead to the scrollbar. A null target leaves the button without a neighbour.
void ArchiveMenu::SetReturnNavigation(platform::Selectable* target, bool fromList) {
    if (!returnButton) return;
    platform::Navigation nav = returnButton->GetNavigation();
    nav.mode = platform::Navigation::Mode::Explicit;
    nav.selectOnUp = fromList ? nullptr : target;
    nav.selectOnRight = fromList ? nullptr : target;
    nav.selectOnDown = target;
    returnButton->SetNavigation(nav);
}

void ArchiveMenu::Start() {
    // Raised before Select, so that the OnChoice which follows finds it and returns no sound.
    externalSelection = true;
    if (!archiveButtons.empty() && archiveButtons[0]) archiveButtons[0]->Select();
}

// Highlights the chosen row by alpha: 1 for it and defaultAlpha for the other open rows. Rows not
// yet opened are passed over and keep unOpenAlpha even when chosen. The return button takes the
// highlight away and leaves externalSelection untouched.
MenuSe ArchiveMenu::OnChoice(int32_t arg) {
    if (arg == returnButtonID) {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] && rows[i]->canvasGroup && IsOpen(static_cast<int32_t>(i)))
                rows[i]->canvasGroup->SetAlpha(defaultAlpha);
        }
        return MenuSe::None;
    }
    if (arg >= 0 && arg < static_cast<int32_t>(archiveButtons.size())) {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] && rows[i]->canvasGroup && IsOpen(static_cast<int32_t>(i))) {
                rows[i]->canvasGroup->SetAlpha(static_cast<int32_t>(i) == arg ? 1.0f
                                                                              : defaultAlpha);
            }
        }
        ScrollUtil::ScrollToSelectedButtonVertical(scroll.Get(),
                                                   archiveButtons[static_cast<size_t>(arg)]);
    }
    return MenuUtil::SelectionSe(externalSelection);
}

MenuSe ArchiveMenu::OnDecide(int32_t arg) {
    if (arg == detailScrollbarID) return MenuSe::None;
    if (arg == returnButtonID) {
        ArchiveReturnButton();
        return MenuSe::Cancel;
    }
    if (arg < 0 || arg >= static_cast<int32_t>(archiveButtons.size())) return MenuSe::None;
    // A closed entry can be selected but not entered.
    if (!IsOpen(arg)) return MenuSe::NG;
    // ShowArchiveDetail below selects the scrollbar. Its OnChoice uses up this flag, so only the
    // Decide sound remains.
    externalSelection = true;
    selectedID = arg;
    Collectible& record = GlobalData::Archive()[static_cast<size_t>(arg)];
    if (record.unread) {
        // Saved with the next write of the progress.
        record.unread = false;
        if (ArchiveButton* row = rows[static_cast<size_t>(arg)]; row && row->unreadIcon)
            row->unreadIcon->SetActive(false);
    }
    if (subFolderTitle) {
        subFolderTitle->SetText(MenuUtil::Number(arg));
        Show(subFolderTitle.Get(), true);
    }
    if (subBar) subBar->SetActive(true);
    if (archiveDetail) archiveDetail->ShowArchiveDetail(arg);
    // Hidden after the detail is shown, when the selection has already moved from the row to the
    // scrollbar.
    if (archivesList) archivesList->SetActive(false);
    SetReturnNavigation(detailScrollbar.Get(), false);
    Trace("detail " + MenuUtil::Number(arg));
    return MenuSe::Decide;
}

MenuSe ArchiveMenu::OnCancel(int32_t) {
    ArchiveReturnButton();
    return MenuSe::Cancel;
}

// Goes back one level: from the detail to the list, or from the list to the menu it was opened
// from. False means that no menu to return to was found.
bool ArchiveMenu::ArchiveReturnButton() {
    if (DetailShown()) {
        if (subBar) subBar->SetActive(false);
        Show(subFolderTitle.Get(), false);
        Show(archiveDetail.Get(), false);
        // The list becomes active before its row is selected again, so the selection does not go
        // to a hidden row.
        if (archivesList) archivesList->SetActive(true);
        if (selectedID >= 0 && selectedID < static_cast<int32_t>(archiveButtons.size()) &&
            archiveButtons[static_cast<size_t>(selectedID)]) {
            archiveButtons[static_cast<size_t>(selectedID)]->Select();
        }
        SetReturnNavigation(archiveButtons.empty() ? nullptr : archiveButtons[0], true);
        Trace("list");
        return true;
    }
    // Reached only when the list itself is left, so closing a detail does not check the award,
    // even after the last unread entry.
    FlagCheck();
    const std::optional<MenuReturn::Target> target =
        MenuReturn::Find(MenuReturn::SubMenu::Glossary, MenuManager::parentMenu, "ArchiveMenu");
    if (!target) return false;
    Trace(target->top ? "return top" : "return game");
    MenuReturn::Show(*target);
    return true;
}

// Opens one memorabilia entry once no glossary record is marked unread. With marks false, false,
// true nothing happens; after the third is read, the next exit from the list grants it. Only
// unread is looked at, so an unopened entry without the mark does not stand in the way.
void ArchiveMenu::FlagCheck() {
    if (!GlobalData::instance) return;
    std::vector<Collectible>& memorabilia = GlobalData::Memorabilia();
    // The size is tested before the element is read. An award already open ends the check here, so
    // the save is not written again at each exit.
    if (memorabilia.size() <= readAllMemorabilia || memorabilia[readAllMemorabilia].isOpen) return;
    const std::vector<Collectible>& entries = GlobalData::Archive();
    if (std::any_of(entries.begin(), entries.end(), [](const Collectible& c) { return c.unread; }))
        return;
    memorabilia[readAllMemorabilia].isOpen = true;
    const bool written = GlobalData::WriteSaveData();
    Trace(std::string("award 058") + (written ? " glb" : " glb failed"));
}
