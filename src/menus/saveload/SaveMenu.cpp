/*
 * Turns a decided slot into a written save. Awake builds the grid, Start queues the first focus
 * and takes the story picture, and after that the handlers report focus, Ok and Cancel with a slot
 * index or the return button's ID. An empty slot goes straight to ActSave, a used one through a
 * dialog whose answer arrives in GetDialogResult. The saving flag lets one save run at a time.
 */
#include "menus/saveload/SaveMenu.h"

#include <string>

#include "content/PlayingData.h"
#include "content/SaveDataScreenShot.h"
#include "content/StoryTrace.h"
#include "menus/host/MenuManager.h"
#include "menus/saveload/SaveLoadDialog.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/io/RgbImage.h"

namespace {

void Trace(const std::string& line) {
    if (StoryTrace::Enabled()) StoryTrace::Write("save " + line);
}

}  // namespace

void SaveMenu::Bind(platform::Binder& b) {
    grid.Bind(b);
    b.Ref("saveMessage", saveMessage);
    b.OptionalRef("saveFailedMessage", saveFailedMessage);
}

int32_t SaveMenu::FirstFocus(const std::array<PlayingSaveData, PlayingData::SaveDataNum>& slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].IsEmpty()) return static_cast<int32_t>(i);
    }
    return 0;
}

void SaveMenu::Awake() {
    grid.Build(this);
    if (saveMessage) saveMessage->SetActive(false);
    if (saveFailedMessage) saveFailedMessage->SetActive(false);
}

void SaveMenu::Start() {
    // The program makes the first focus, so the flag must be set before WaitSetButton selects the
    // button; Focus hands it on when the sound is chosen.
    grid.externalSelection = true;
    // saveDatas stays null when Build could not make the grid; focus 0 then finds no button and
    // nothing is selected.
    const int32_t focus = grid.saveDatas ? FirstFocus(*grid.saveDatas) : 0;
    Trace("open " + std::to_string(focus));
    StartRoutine(grid.WaitSetButton(focus));
    // Every save of this visit takes its thumbnail from this picture of the story.
    SaveDataScreenShot::TakePicture();
}

MenuSe SaveMenu::OnChoice(int32_t arg) {
    return grid.Focus(arg);
}

MenuSe SaveMenu::OnDecide(int32_t arg) {
    if (arg == SaveSlotGrid::returnButtonID) {
        Leave();
        return MenuSe::Cancel;
    }
    // IsSlot has to pass before Slot is called, because Slot dereferences saveDatas and indexes it
    // without a check.
    if (!grid.IsSlot(arg) || saving) return MenuSe::None;
    if (grid.Slot(arg).IsEmpty()) {
        ActSave(arg);
        return MenuSe::Decide;
    }
    if (auto* dialog =
            grid.dialogPrefab ? grid.dialogPrefab.Instantiate<SaveLoadDialog>(Owner()) : nullptr) {
        dialog->SetDialogData(this, arg);
    }
    return MenuSe::Decide;
}

MenuSe SaveMenu::OnCancel(int32_t /*arg*/) {
    Leave();
    return MenuSe::Cancel;
}

void SaveMenu::Leave() {
    Trace("return");
    MenuManager::ShowGameMenu(GameMenuButtonKind::Save);
}

bool SaveMenu::GetDialogResult(bool yes, int32_t index) {
    // Runs for no as well as yes, so the focus goes back to the slot asked about.
    grid.Select(index);
    if (yes) ActSave(index);
    return true;
}

void SaveMenu::ActSave(int32_t index) {
    if (saving || !grid.IsSlot(index)) return;
    // Set here and not in the routine, so a second call is turned away whenever the routine takes
    // its first step.
    saving = true;
    StartRoutine(ActSaveRoutine(index));
}

platform::Routine SaveMenu::ActSaveRoutine(int32_t index) {
    if (saveMessage) saveMessage->SetActive(true);
    // The write below does not yield, so this frame gives the notice a chance to be drawn first.
    co_await platform::NextFrame{};
    std::shared_ptr<platform::RgbImage> thumbnail = SaveDataScreenShot::ObtainTexture();
    // Without a picture the slot would count as empty and the save would look lost.
    if (!thumbnail) {
        // Width and height fall back separately: a width of 0 with a height of 90 gives 320 by 90.
        thumbnail = std::make_shared<platform::RgbImage>(
            SaveDataScreenShot::Width() > 0 ? SaveDataScreenShot::Width() : 320,
            SaveDataScreenShot::Height() > 0 ? SaveDataScreenShot::Height() : 180);
    }
    const bool saved = PlayingData::SaveToSlot(
        index,
        PlayingData::SlotFromCurrentState(std::move(thumbnail), platform::Time::NowFileTime()));
    if (saved) {
        Trace("slot " + std::to_string(index) + " position " +
              std::to_string(grid.Slot(index).position));
        // Comes after the write, since Refresh reads the slot's record.
        grid.Refresh(index);
        co_await platform::NextFrame{};
        if (saveMessage) saveMessage->SetActive(false);
        saving = false;
        co_return;
    }
    // The slot and its files are as they were: say so rather than show a save that did not
    // happen.
    Trace("slot " + std::to_string(index) + " failed");
    if (saveMessage) saveMessage->SetActive(false);
    MenuManager::PlayMenuSe(MenuSe::NG);
    if (saveFailedMessage) saveFailedMessage->SetActive(true);
    // saving stays true during the notice, so slots cannot be decided until it has gone.
    co_await platform::Frames{FailedNoticeFrames};
    if (saveFailedMessage) saveFailedMessage->SetActive(false);
    saving = false;
}
