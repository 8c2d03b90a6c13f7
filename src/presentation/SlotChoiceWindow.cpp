/*
 * Holds the slot handling that the older choice windows build on. A derived window fills slots
 * through AddSlot, moves the focus with FocusSlot and settles the choice with MarkDecided; it then
 * calls HideWhenCursorGone and FinishHiding from its own update to close. choisePtr counts the
 * filled slots and focusedPtr is the index of the focused one, or -1.
 */
#include "presentation/SlotChoiceWindow.h"

#include <string>

#include "content/AssetLoader.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/Util.h"
#include "input/MyInput.h"
#include "motion/ImageAlphaTarget.h"
#include "platform/assets/Binder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/Backlog.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/Cursor.h"
#include "presentation/IChoiceMenuListener.h"
#include "presentation/OlderChoiceWindows.h"

void SlotChoiceWindow::BindSlots(platform::Binder& b) {
    b.OptionalRef("main", main);
    b.OptionalRef("cursor", cursor);
    b.Refs("selectWindow", selectWindow);
    b.Refs("selectText", selectText);
    b.Value("notFocused", notFocused);
    b.Value("focused", focused);
    b.Value("selectSe", selectSe);
    b.Value("decideSe", decideSe);
    b.OptionalRef("se", se);
    b.Value("alreadyChosenColor", alreadyChosenColor);
}

void SlotChoiceWindow::WireSlots() {
    // The bound lists may be shorter than four; padding them with empty references lets the other
    // methods index every slot and merely test for null.
    selectWindow.resize(SlotCount);
    selectText.resize(SlotCount);
    for (size_t i = 0; i < SlotCount; ++i) {
        platform::Image* image = selectWindow[i].Get();
        if (!image) continue;
        OlderChoiceWindows::OwnMaterial(image);
        move[i].SetTarget(image->Owner());
        alpha[i].SetTarget(ImageAlphaTarget::Make(image), false);
    }
}

// A listener bound in the scene wins over the one the choice menu manager holds.
IChoiceMenuListener* SlotChoiceWindow::Story() const {
    if (IChoiceMenuListener* story = main.Get()) return story;
    return ChoiceMenuManager::Listener();
}

int32_t SlotChoiceWindow::AddSlot(const char* owner, int32_t textID, int32_t labelID) {
    if (choisePtr >= SlotCount) {
        // Four slots are all the window has; an entry past them would write beyond them.
        Util::LogErr(std::string(owner) + ".Text: no slot left for text " + std::to_string(textID) +
                     "; only " + std::to_string(SlotCount) + " entries are shown");
        return -1;
    }
    const auto i = static_cast<size_t>(choisePtr);
    choiceTextId[i] = textID;
    choiceLabel[i] = labelID;
    if (platform::Text* text = selectText[i].Get()) {
        text->SetText(AssetLoader::GetText(textID).value_or(""));
        if (OlderChoiceWindows::ColoursRead(textID)) text->SetColor(alreadyChosenColor);
    }
    if (platform::Image* image = selectWindow[i].Get()) image->SetEnabled(true);
    // The index is returned before the count goes up, so the first entry gets 0 and the count
    // becomes 1.
    return choisePtr++;
}

void SlotChoiceWindow::FocusSlot(int32_t i) {
    focusedPtr = i;
    for (int32_t s = 0; s < choisePtr; ++s) {
        if (platform::Image* image = selectWindow[static_cast<size_t>(s)].Get()) {
            image->SetSprite(s == i ? focused : notFocused);
        }
    }
    PlaySe(selectSe);
}

// focusedPtr is used as an index here, so an entry must be focused before the call.
void SlotChoiceWindow::MarkDecided() {
    const int32_t textID = choiceTextId[static_cast<size_t>(focusedPtr)];
    if (Backlog* log = Global::instance ? Global::Backlog() : nullptr) log->DecideSelect(textID);
    if (GlobalData::instance) GlobalData::SetAlreadyRead(textID);
    phase = Phase::Decided;
    MyInput::SetAllowOverride(true);
}

void SlotChoiceWindow::UpdateSlotTweens() {
    for (size_t i = 0; i < SlotCount; ++i) {
        move[i].Update();
        alpha[i].Update();
    }
}

// Both the move and the fade of every slot must be over; an unfilled slot counts as well.
bool SlotChoiceWindow::AllSlotTweensEnded() const {
    for (size_t i = 0; i < SlotCount; ++i) {
        if (move[i].IsPlaying() || alpha[i].IsPlaying()) return false;
    }
    return true;
}

void SlotChoiceWindow::HideWhenCursorGone() {
    // A window without a cursor has nothing to wait for and starts hiding at once.
    if (!cursor || cursor->IsHidden()) {
        phase = Phase::Hiding;
        StartHiding();
    }
}

// The story is told last, when the window is already reset, so a listener that opens a new list
// from the callback does not have it wiped afterwards. If nothing was focused, the window closes
// without a report. focusedPtr itself is left as it was.
void SlotChoiceWindow::FinishHiding() {
    const bool decided = focusedPtr >= 0;
    const int32_t label = decided ? choiceLabel[static_cast<size_t>(focusedPtr)] : 0;
    phase = Phase::Hided;
    ApplyHided();
    choisePtr = 0;
    selectWait = false;
    if (IChoiceMenuListener* story = Story(); story && decided) story->OnChoiceSelected(label);
}

void SlotChoiceWindow::PlaySe(const std::shared_ptr<platform::AudioClip>& clip) {
    if (platform::AudioSource* source = se.Get(); source && clip) {
        source->PlayOneShot(clip, OlderChoiceWindows::SoundVolume());
    }
}
