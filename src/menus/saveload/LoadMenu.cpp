/*
 * Takes the player from choosing a used slot to the story resuming at its position. Decide is the
 * centre: it checks the content, then the archives, then opens the question, and leaves early at
 * whichever step has to wait. When a loading dialog closes or the base reports its check done,
 * Decide runs again from the top with the button kept in selectKind. The question answers through
 * GetDialogResult, which restores the slot's values, makes the story jump and dismisses the menus.
 */
#include "menus/saveload/LoadMenu.h"

#include <stdexcept>
#include <string>

#include "content/AssetLoader.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/PlayingData.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "menus/IMenuManagerListener.h"
#include "menus/host/MenuManager.h"
#include "menus/saveload/SaveLoadDialog.h"
#include "platform/assets/Binder.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "presentation/TextWindow2.h"

namespace {

void Trace(const std::string& line) {
    if (StoryTrace::Enabled()) StoryTrace::Write("load " + line);
}

// Throws for a parent other than the title or the in-game menu. Return relies on this, as it
// treats whatever is not GameMenu as the title.
void CheckParent() {
    const ParentMenu parent = MenuManager::parentMenu;
    if (parent != ParentMenu::TopMenu && parent != ParentMenu::GameMenu) {
        throw std::out_of_range("parentMenu: " + std::to_string(static_cast<int32_t>(parent)));
    }
}

// A missing value, zero or a negative number all mean no ban.
bool IsJsBan(const ValueStorage& values) {
    int32_t value = 0;
    return values.TryGetValue("js_ban_2", value) && value > 0;
}

}  // namespace

void LoadMenu::Bind(platform::Binder& b) {
    grid.Bind(b);
}

// Empty slots are skipped and the comparison is strict, so a tie keeps the earlier slot. With slot
// 0 empty and slots 1, 2 and 3 saved at 50, 90 and 90, best goes -1, 1, 2 and stays at 2.
int32_t LoadMenu::FirstFocus(const std::array<PlayingSaveData, PlayingData::SaveDataNum>& slots) {
    int32_t best = -1;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].IsEmpty()) continue;
        if (best < 0 || slots[i].saveTime > slots[static_cast<size_t>(best)].saveTime)
            best = static_cast<int32_t>(i);
    }
    return best < 0 ? 0 : best;
}

void LoadMenu::Awake() {
    grid.Build(this);
}

void LoadMenu::Start() {
    grid.externalSelection = true;
    const int32_t focus = grid.saveDatas ? FirstFocus(*grid.saveDatas) : 0;
    Trace("open " + std::to_string(focus));
    StartRoutine(grid.WaitSetButton(focus));
}

MenuSe LoadMenu::OnChoice(int32_t arg) {
    return grid.Focus(arg);
}

// The sound depends on the button and the slot alone. A used slot gives Decide even if the
// decision then stops to load something.
MenuSe LoadMenu::GetMenuSe(int32_t arg) const {
    CheckParent();
    if (arg == SaveSlotGrid::returnButtonID) return MenuSe::Cancel;
    if (!grid.IsSlot(arg) || grid.Slot(arg).IsEmpty()) return MenuSe::NG;
    return MenuSe::Decide;
}

MenuSe LoadMenu::OnDecide(int32_t arg) {
    // Kept because Decide may have to be repeated after a dialog, when the button is no longer
    // passed in.
    selectKind = arg;
    skipOffline = false;
    // Starts a new decision for the loading check, which allows one loading pass per decision.
    // Decide does not do this itself, since it also runs for the repeats.
    loadCheck.NewDecision();
    const MenuSe se = GetMenuSe(arg);
    Decide(arg);
    return se;
}

MenuSe LoadMenu::OnCancel(int32_t /*arg*/) {
    CheckParent();
    Return();
    return MenuSe::Cancel;
}

void LoadMenu::Return() {
    Trace("return");
    // Each menu is shown with the button that leads here: Load in the game menu, Continue on the
    // title.
    if (MenuManager::parentMenu == ParentMenu::GameMenu) {
        MenuManager::ShowGameMenu(GameMenuButtonKind::Load);
    } else {
        MenuManager::ShowTopMenu(TopMenuButtonKind::Continue);
    }
}

void LoadMenu::Decide(int32_t arg) {
    CheckParent();
    if (arg == SaveSlotGrid::returnButtonID) {
        Return();
        return;
    }
    if (!grid.IsSlot(arg) || grid.Slot(arg).IsEmpty()) return;
    const bool ch2 = AssetLoader::IsCh2OrLaterFromTextID(grid.Slot(arg).position);
    // The content check comes before the archive check, because archives can be opened only once
    // their content is there. A false from either ends this run; a later callback may start Decide
    // again.
    if (!StartCheckAssets(ch2)) return;
    if (!CheckLoadAssets(ch2)) return;
    if (auto* dialog =
            grid.dialogPrefab ? grid.dialogPrefab.Instantiate<SaveLoadDialog>(Owner()) : nullptr) {
        dialog->SetDialogData(this, arg);
    }
}

bool LoadMenu::CheckLoadAssets(bool ch2OrLater) {
    if (loadCheck.Check(*this, static_cast<int32_t>(Dialog::LoadingAB), ch2OrLater, false))
        return true;
    Trace(loadCheck.Failed() ? "archives failed" : "loading");
    return false;
}

void LoadMenu::OnGMOpenSelectDialog(int32_t tag, SmpDialogController* dialog) {
    loadCheck.OnOpen(*this, tag, dialog);
}

void LoadMenu::OnGMCloseSelectDialog(int32_t tag, SmpDialogController* /*dialog*/) {
    // Repeat runs the whole decision again, after dropping the closed dialog. ErrorClosed ends it
    // and puts the selection back on the slot, so the player can choose again.
    switch (loadCheck.OnClose(tag)) {
        case AssetLoadCheck::Closed::Repeat:
            nowDialog = nullptr;
            Decide(selectKind);
            break;
        case AssetLoadCheck::Closed::ErrorClosed:
            grid.Select(selectKind);
            break;
        case AssetLoadCheck::Closed::Other:
            break;
    }
}

void LoadMenu::OnGameMenuDecide() {
    Decide(selectKind);
}

bool LoadMenu::GetDialogResult(bool yes, int32_t index) {
    // Done for both answers, so the slot has the selection again after a no or a refused yes.
    grid.Select(index);
    // A no returns true as well: false is kept for a yes that was refused.
    if (!yes || !grid.IsSlot(index)) return true;
    PlayingSaveData& slot = grid.Slot(index);
    // A position that no label range holds (a stale or damaged save, or a script that changed)
    // has no scene to fast-forward into: loading it would leave neither a story nor a menu.
    if (!AssetLoader::GetLabelNameFromTestId(slot.position)) {
        Util::LogErr("LoadMenu: slot " + std::to_string(index) + " holds position " +
                     std::to_string(slot.position) + ", which no label holds; not loaded");
        Trace("refused " + std::to_string(index));
        return false;
    }
    platform::Log::Info("SaveDataID: " + std::to_string(index) + "をロード");
    Trace("slot " + std::to_string(index) + " position " + std::to_string(slot.position));
    if (GlobalData::instance) GlobalData::WriteSaveData();
    PlayingSaveData& current = PlayingData::CurrentState();
    current.valueStorage = slot.valueStorage;
    // Read now: the reset clears the ban value.
    const bool jsBan = IsJsBan(current.valueStorage);
    IMenuManagerListener* story = MenuManager::Listener();
    if (story) {
        // The reset has to come before the jump, which starts from the cleared state and gets the
        // ban as an argument.
        story->ResetAll(true, true);
        story->SetIsAdv(true);
        story->ExecJumpSkip(slot.position, "", jsBan);
    }
    // From here on just the local story pointer is used, not the members of this screen, which is
    // being dismissed.
    MenuManager::DismissAllMenu();
    // The skip keys that the title holds off work again.
    if (TextWindow2* window = story ? story->StoryTextWindow() : nullptr)
        window->disableSkips = false;
    return true;
}
