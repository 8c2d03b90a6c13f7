/*
 * Makes the slot buttons and keeps their brightness, the information panel and the scroll position
 * in step with the focus. Bind must come before Build, and Build before the rest, because Build
 * fills saveDatas, saveButtons and slotParts, in which one index means the same slot. Select and
 * WaitSetButton move the selection, while Focus is the answer to a move. externalSelection tells
 * Focus that the program, not the player, caused it.
 */
#include "menus/saveload/SaveSlotGrid.h"

#include "input/NavigationUtil.h"
#include "input/ScrollUtil.h"
#include "input/UiSelectHandler.h"
#include "menus/MenuUtil.h"
#include "menus/saveload/SaveDataButton.h"
#include "menus/saveload/SaveLoadCommonProc.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

void SaveSlotGrid::Bind(platform::Binder& b) {
    b.Ref("returnButton", returnButton);
    b.Ref("scroll", scroll);
    b.Ref("contentParent", contentParent);
    b.Value("buttonPrefab", buttonPrefab);
    b.Ref("screenShotImage", screenShotImage);
    b.Ref("episodeTitle", episodeTitle);
    b.Ref("episodeText", episodeText);
    b.Ref("timeText", timeText);
    b.Ref("messageText", messageText);
    b.Value("noDataImage", noDataImage);
    b.Value("dialogPrefab", dialogPrefab);
}

void SaveSlotGrid::Build(IUISelectHandlerCallback* owner) {
    // Done before the early exit below, so the return button answers even when no slot button can
    // be made.
    UiSelectHandler::ListenAdding(returnButton.Get(), owner, returnButtonID, true);
    saveButtons.clear();
    slotParts.clear();
    if (!PlayingData::instance || !contentParent || !buttonPrefab) return;
    // Points at the live records and copies nothing, so Refresh shows what a save has just stored.
    saveDatas = &PlayingData::SaveDatas();
    saveButtons.reserve(saveDatas->size());
    slotParts.reserve(saveDatas->size());
    for (size_t i = 0; i < saveDatas->size(); ++i) {
        platform::SceneObject* made = buttonPrefab.Instantiate(contentParent.Get());
        platform::Selectable* button = made ? made->GetComponent<platform::Selectable>() : nullptr;
        // Stops instead of skipping, because position must equal slot index: with slot 5 skipped,
        // slot 6 would land at position 5. Slots past the stop have no button.
        if (!button) break;
        saveButtons.push_back(button);
        // A missing part is stored as null, which keeps this list aligned with saveButtons.
        slotParts.push_back(made->GetComponent<SaveDataButton>());
        MenuUtil::SetAlpha(button, defaultAlpha);
        UiSelectHandler::ListenAdding(button, owner, static_cast<int32_t>(i));
        SaveLoadCommonProc::SetupButton(slotParts.back(), (*saveDatas)[i]);
    }
    NavigationUtil::Setup(saveButtons, Columns);
    platform::Selectable* back = returnButton.Get();
    // Runs after Setup and changes a copy of its result, so the other links stay. With four
    // columns this covers slots 0 to 3, or fewer if fewer buttons were made.
    for (size_t i = 0; i < saveButtons.size() && i < static_cast<size_t>(Columns); ++i) {
        platform::Navigation nav = saveButtons[i]->GetNavigation();
        nav.selectOnUp = back;
        saveButtons[i]->SetNavigation(nav);
    }
    if (back && !saveButtons.empty()) {
        platform::Navigation nav = back->GetNavigation();
        nav.mode = platform::Navigation::Mode::Explicit;
        nav.selectOnDown = saveButtons[0];
        nav.selectOnRight = saveButtons[0];
        back->SetNavigation(nav);
    }
}

// Null for the return button's -1 and for a slot without a button, so callers must test the
// result.
platform::Selectable* SaveSlotGrid::Button(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= saveButtons.size()) return nullptr;
    return saveButtons[static_cast<size_t>(index)];
}

void SaveSlotGrid::InitAlpha() {
    for (platform::Selectable* button : saveButtons)
        MenuUtil::SetAlpha(button, defaultAlpha);
}

void SaveSlotGrid::Refresh(int32_t index) {
    if (!IsSlot(index)) return;
    const PlayingSaveData& slot = Slot(index);
    // slotParts is shorter than the records if Build stopped early; the panel is filled even then.
    if (static_cast<size_t>(index) < slotParts.size())
        SaveLoadCommonProc::SetupButton(slotParts[static_cast<size_t>(index)], slot);
    SaveLoadCommonProc::SetupPanel(screenShotImage.Get(), episodeTitle.Get(), episodeText.Get(),
                                   timeText.Get(), messageText.Get(), slot, noDataImage);
}

MenuSe SaveSlotGrid::Focus(int32_t arg) {
    if (arg == returnButtonID) {
        // With the return button focused all slots are dimmed, and the panel keeps the slot it
        // showed last.
        InitAlpha();
        return MenuSe::None;
    }
    for (size_t i = 0; i < saveButtons.size(); ++i)
        MenuUtil::SetAlpha(saveButtons[i], static_cast<int32_t>(i) == arg ? 1.0f : defaultAlpha);
    if (IsSlot(arg)) {
        SaveLoadCommonProc::SetupPanel(screenShotImage.Get(), episodeTitle.Get(), episodeText.Get(),
                                       timeText.Get(), messageText.Get(), Slot(arg), noDataImage);
    }
    if (platform::Selectable* button = Button(arg)) {
        // Keeps its default value when the parent has no grid layout.
        platform::Vector2 spacing;
        if (contentParent) {
            if (auto* layout = contentParent->GetComponent<platform::GridLayoutGroup>())
                spacing = layout->Spacing();
        }
        ScrollUtil::ScrollToSelectedButtonVertical(scroll.Get(), button, spacing);
    }
    return MenuUtil::SelectionSe(externalSelection);
}

void SaveSlotGrid::Select(int32_t index) {
    platform::Selectable* button = Button(index);
    if (!button) return;
    // Selecting the button already selected reports nothing; the flag would then silence the
    // player's next move.
    const platform::EventSystem* events = platform::EventSystem::Current();
    if (events && events->CurrentSelectedGameObject() == button->Owner()) return;
    // Set before Select, so that it already holds when the selection reaches Focus.
    externalSelection = true;
    button->Select();
}

// Leaves externalSelection alone: a caller that wants this to count as the program's move sets it
// first. The button is looked up after the wait, and a missing one is ignored.
platform::Routine SaveSlotGrid::WaitSetButton(int32_t index) {
    co_await platform::NextFrame{};
    if (platform::Selectable* button = Button(index)) button->Select();
}
