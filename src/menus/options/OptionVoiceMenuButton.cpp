/*
 * Shows and toggles the mute flag of one voice entry. The flag lives in EnvironmentData's list and
 * is looked up by index at each use, so this component keeps just the index. A press negates the
 * stored flag, and the two-argument SoundIconChangeExec stores the result, redraws the switch
 * through SoundIconChange and traces it. InitButtonIndex has to run first, or the column works on
 * entry 0.
 */
#include "menus/options/OptionVoiceMenuButton.h"

#include <string>

#include "content/EnvironmentData.h"
#include "content/StoryTrace.h"
#include "input/MenuHost.h"
#include "menus/options/OptionPageUtil.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Null for an index outside the list, so callers must test the result. The pointer is into a
// vector and is fetched anew each time rather than kept.
OptionVoiceData* Entry(int32_t index) {
    auto& entries = EnvironmentData::OptionVoiceDatas();
    if (index < 0 || index >= static_cast<int32_t>(entries.size())) return nullptr;
    return &entries[static_cast<size_t>(index)];
}

}  // namespace

void OptionVoiceMenuButton::Bind(platform::Binder& b) {
    b.Ref("canvasGroup", canvasGroup);
    b.Ref("bgImage", bgImage);
    b.Ref("soundIconButton", soundIconButton);
    b.Value("onImage", onImage);
    b.Value("offImage", offImage);
    b.Ref("soundIconText", soundIconText);
}

void OptionVoiceMenuButton::Awake() {
    if (soundIconButton)
        soundIconButton->OnClick().AddListener([this] { OnSoundIconButtonClick(); });
}

void OptionVoiceMenuButton::InitButtonIndex(int32_t index) {
    optionVoiceDataID = index;
    const OptionVoiceData* entry = Entry(index);
    // A missing entry shows as unmuted.
    SoundIconChange(entry && entry->mute, false);
}

void OptionVoiceMenuButton::SoundIconChange(bool mute, bool se) {
    if (soundIconButton) {
        if (auto* image = soundIconButton->Owner()->GetComponent<platform::Image>()) {
            image->SetSprite(mute ? offImage : onImage);
            image->SetNativeSize();
        }
    }
    if (soundIconText) soundIconText->SetText(std::string(mute ? offText : onText));
    if (se) MenuHost::PlayMenuSe(mute ? MenuSe::Cancel : MenuSe::Decide);
}

void OptionVoiceMenuButton::SoundIconChangeExec(bool mute, bool se) {
    if (OptionVoiceData* entry = Entry(optionVoiceDataID)) entry->mute = mute;
    SoundIconChange(mute, se);
    if (StoryTrace::Enabled()) {
        StoryTrace::Write("options voice " + std::to_string(optionVoiceDataID) +
                          (mute ? " mute" : " unmute"));
    }
}

void OptionVoiceMenuButton::SoundIconChangeExec(bool se) {
    const OptionVoiceData* entry = Entry(optionVoiceDataID);
    // With the entry muted this passes false, otherwise true; a missing entry counts as unmuted.
    SoundIconChangeExec(!(entry && entry->mute), se);
}

void OptionVoiceMenuButton::OnSoundIconButtonClick() {
    SoundIconChangeExec(true);
    if (auto* column = Owner()->GetComponent<platform::Selectable>()) column->Select();
}

void OptionVoiceMenuButton::OnButtonSubmitSoundIconChange(platform::BaseEventData& e) {
    // Key and pad submits go through the switch's own button, so they share the click listener
    // added in Awake.
    if (OptionPageUtil::IsPointer(e)) return;
    if (soundIconButton) soundIconButton->OnSubmit(e);
}
