/*
 * Runs a keypad that holds the story until a code has been typed. Awake gives each key its index
 * as argument, InitSelectButton opens the pad, and OnDecide collects the keys' digits until the
 * code is long enough for Decide. Decide compares it, shows the outcome, ends the wait and sends
 * the listener to the label stored by SetLabelName, so the labels must be set before the last
 * digit. What the dots show depends on the length of enterCode alone.
 */
#include "phone/EnterPasscode.h"

#include "content/AssetLoader.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MyInput.h"
#include "input/UiSelectHandler.h"
#include "motion/Vibe.h"
#include "phone/IPasscodeListener.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "presentation/Cursor.h"

namespace {

void SetActive(const platform::Ref<platform::SceneObject>& object, bool on) {
    if (platform::SceneObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void EnterPasscode::Awake() {
    for (size_t i = 0; i < numberButtons.size(); ++i) {
        platform::Button* key = numberButtons[i].Get();
        if (!key) continue;
        if (auto* handler = key->Owner()->GetComponent<UiSelectHandler>()) {
            // The index doubles as the digit: OnDecide gets it back as arg and appends it, so
            // numberButtons must list the keys from 0 upwards.
            handler->SetListener(this, static_cast<int32_t>(i));
        }
    }
    for (const auto& dot : hideIcons) {
        if (platform::Image* image = dot.Get()) image->SetSprite(hideIconOff);
    }
}

void EnterPasscode::Start() {
    // The unlocked screen is hidden in either case; only the idle cover below is skipped for a pad
    // that is already open.
    SetActive(unlockScreen, false);
    if (opened) return;
    SetButtonsInteractable(false);
    SetActive(preventionBg, true);
}

void EnterPasscode::OnDisable() {
    // A pad switched off while it waits (the effects cleared, a load) can never be answered.
    selectWait = false;
}

void EnterPasscode::InitSelectButton() {
    opened = true;
    selectWait = true;
    Cursor* c = cursor.Get();
    // A pad without a bound cursor borrows the story's; with neither, the mode change is skipped.
    if (!c && listener.Get()) c = listener.Get()->StoryCursor();
    if (c) c->ChangeMode(Cursor::Mode::SelectWait);
    MyInput::ChangeContext(MyInput::Context::Menu);
    enterCode.clear();
    DrawDots();
    SetButtonsInteractable(true);
    SetActive(preventionBg, false);
    if (platform::EventSystem* events = platform::EventSystem::Current()) {
        // With fewer than six keys, or an empty reference at that index, the selection stays as it
        // was.
        platform::Button* first = static_cast<size_t>(firstKey) < numberButtons.size()
                                      ? numberButtons[firstKey].Get()
                                      : nullptr;
        if (first) events->SetSelectedGameObject(first->Owner());
    }
}

// Empties and covers the pad but leaves selectWait and the input context alone; after a wrong code
// Decide resets those itself.
void EnterPasscode::SetIdleButtons() {
    enterCode.clear();
    DrawDots();
    SetButtonsInteractable(false);
    SetActive(preventionBg, true);
}

// The names serve one decision: Decide clears both, so the next code needs a new call.
void EnterPasscode::SetLabelName(std::string successLabel, std::string failureLabel) {
    successLabelName = std::move(successLabel);
    failureLabelName = std::move(failureLabel);
}

MenuSe EnterPasscode::OnChoice(int32_t) {
    return MenuSe::None;
}

MenuSe EnterPasscode::OnDecide(int32_t arg) {
    // With "12" entered, key 7 makes "127" and returns below; key 4 then makes four characters and
    // runs Decide.
    enterCode += std::to_string(arg);
    if (arg >= 0 && static_cast<size_t>(arg) < numberButtons.size()) {
        if (platform::Button* key = numberButtons[static_cast<size_t>(arg)].Get()) {
            if (haloTemplate) haloTemplate.Instantiate(key->Owner());
        }
    }
    DrawDots();
    if (StoryTrace::Enabled()) {
        StoryTrace::Write("passcode digit " + std::to_string(arg) + " (" +
                          std::to_string(enterCode.size()) + "/" + std::to_string(codeLimit) + ")");
    }
    if (enterCode.size() < static_cast<size_t>(codeLimit)) return MenuSe::PhoneInput;
    Decide();
    return MenuSe::PhoneInput;
}

void EnterPasscode::Decide() {
    if (platform::EventSystem* events = platform::EventSystem::Current()) {
        events->SetSelectedGameObject(nullptr);
    }
    // An index above 9 adds two characters: "123" and key 10 give "12310", cut here to "1231".
    if (enterCode.size() > static_cast<size_t>(codeLimit)) enterCode.resize(codeLimit);
    // Compared before the branches, because SetIdleButtons empties enterCode on the wrong one.
    const bool right = enterCode == answer;
    std::optional<std::string> target;
    if (right) {
        SetButtonsInteractable(false);
        SetActive(preventionBg, true);
        SetActive(unlockScreen, true);
        target = successLabelName;
    } else {
        SetIdleButtons();
        if (platform::SceneObject* shaken = vibeParent.Get()) Vibe::StartVibeX(this, shaken, 5, 15);
        target = failureLabelName;
    }
    // The wait must end before the listener is called, since Next returns at once while something
    // still waits.
    selectWait = false;
    MyInput::ChangeContext(MyInput::Context::Adv);

    // A copy, so the name outlives the resets below. With no label set it is empty and becomes 0
    // without a lookup.
    const std::string name = target.value_or("");
    const int32_t labelID = name.empty() ? 0 : AssetLoader::GetLabelID(name);
    if (StoryTrace::Enabled()) {
        StoryTrace::Write(std::string("passcode ") + (right ? "right" : "wrong") + " -> " +
                          (name.empty() ? "(none)" : name));
    }
    // Forgotten before the story runs on: the branch may name the labels of the next code at once.
    successLabelName.reset();
    failureLabelName.reset();
    IPasscodeListener* story = listener.Get();
    if (labelID <= 0) {
        // A jump to nowhere would restart the script from its top: the story goes on from where
        // the pad stopped it.
        Util::LogErr("EnterPasscode: the " + std::string(right ? "success" : "failure") +
                     " label \"" + name +
                     "\" names no label of the script; the story goes on "
                     "without a jump");
    } else if (story) {
        story->JumpFromPasscode(labelID);
    }
    // Needed with or without a jump: in both cases the story has to run on from the pad.
    if (story) story->Next();
    Util::Log(name);
}

// Cancel takes back the last digit instead of closing the pad; on an empty code nothing is
// removed.
MenuSe EnterPasscode::OnCancel(int32_t) {
    OnDelete();
    return MenuSe::None;
}

void EnterPasscode::OnDelete() {
    if (!enterCode.empty()) enterCode.pop_back();
    DrawDots();
}

void EnterPasscode::SetButtonsInteractable(bool on) {
    for (const auto& key : numberButtons) {
        if (platform::Button* b = key.Get()) b->SetInteractable(on);
    }
}

void EnterPasscode::DrawDots() {
    for (size_t i = 0; i < hideIcons.size(); ++i) {
        if (platform::Image* image = hideIcons[i].Get()) {
            // With two digits entered, dots 0 and 1 show hideIconOn and the later ones
            // hideIconOff.
            image->SetSprite(i < enterCode.size() ? hideIconOn : hideIconOff);
        }
    }
}

void EnterPasscode::Bind(platform::Binder& b) {
    b.OptionalRef("cursor", cursor);
    b.Refs("hideIcons", hideIcons);
    b.Value("hideIconOff", hideIconOff);
    b.Value("hideIconOn", hideIconOn);
    b.Refs("numberButtons", numberButtons);
    b.Value("haloTemplate", haloTemplate);
    b.Ref("unlockScreen", unlockScreen);
    b.Ref("vibeParent", vibeParent);
    b.Ref("preventionBg", preventionBg);
}
