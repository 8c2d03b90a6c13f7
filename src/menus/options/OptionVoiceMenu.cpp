/*
 * Shows one column per voice entry, with a volume gauge and a sound icon, in a horizontally
 * scrolling strip. Selection drives the view: OnChoice records the column, lights it, scrolls to
 * it and updates the side arrows, and the arrows themselves work by selecting a neighbour. Move
 * events step the gauge, whose value returns through OnPlusMinusButton, where volume and mute are
 * kept together at the edge of silence. A column's position is also its index in the stored voice
 * entries.
 */
#include "menus/options/OptionVoiceMenu.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "content/EnvironmentData.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MenuHost.h"
#include "input/MyInput.h"
#include "input/NavigationUtil.h"
#include "input/ScrollUtil.h"
#include "menus/options/GaugeButtonBase.h"
#include "menus/options/OptionPageUtil.h"
#include "menus/options/OptionVoiceMenuButton.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace {

constexpr int32_t kDefaultVolume = 10;

OptionVoiceMenuButton* ColumnOf(const platform::Selectable* button) {
    return button ? button->Owner()->GetComponent<OptionVoiceMenuButton>() : nullptr;
}

GaugeButtonBase* GaugeOf(const platform::Selectable* button) {
    return button ? button->Owner()->GetComponent<GaugeButtonBase>() : nullptr;
}

}  // namespace

void OptionVoiceMenu::Bind(platform::Binder& b) {
    b.Ref("scroll", scroll);
    b.Ref("rightButton", rightButton);
    b.Ref("leftButton", leftButton);
    b.Refs("voiceButtons", voiceButtons);
    BindPage(b);
}

void OptionVoiceMenu::Awake() {
    UsePhoneLayout();
    std::vector<platform::Selectable*> columns;
    for (size_t n = 0; n < voiceButtons.size(); ++n) {
        const auto i = static_cast<int32_t>(n);
        // Positions from VoiceNum on lie past the number of voices, so those columns stay unbound;
        // one log line covers them all, as the loop ends here.
        if (i >= EnvironmentData::VoiceNum) {
            Util::LogErr("OptionVoiceMenu: index " + std::to_string(i) + " is out of range");
            break;
        }
        platform::Selectable* button = voiceButtons[n].Get();
        if (!button) continue;
        columns.push_back(button);
        SetLook(n, false);
        OptionPageUtil::BindRow(
            button, this, i, [this, i](platform::BaseEventData& e) { OnButtonClick(e, i); },
            [this, i](platform::BaseEventData& e) { OnButtonMove(e, i); });
    }
    ShowValues();
    if (rightButton) rightButton->OnClick().AddListener([this] { NextButton(true); });
    if (leftButton) leftButton->OnClick().AddListener([this] { NextButton(false); });
    NavigationUtil::SetupHorizontal(columns);
}

void OptionVoiceMenu::Update() {
    if (MyInput::Menu().Menu().Push()) DefaultSet();
}

void OptionVoiceMenu::ShowValues() {
    const auto& entries = EnvironmentData::OptionVoiceDatas();
    // Stops at the shorter of the two lists: 12 columns and 10 entries would fill columns 0 to 9.
    for (size_t n = 0; n < voiceButtons.size() && n < entries.size(); ++n) {
        const auto i = static_cast<int32_t>(n);
        if (OptionVoiceMenuButton* column = ColumnOf(voiceButtons[n].Get())) {
            column->InitButtonIndex(i);
        }
        if (GaugeButtonBase* gauge = GaugeOf(voiceButtons[n].Get())) {
            gauge->InitGaugeValue(this, i, entries[n].volume);
        }
    }
}

// The caller must keep n below voiceButtons.size(), as it is not checked here. A column shows that
// it is chosen in two ways, by its alpha and by its background object being active.
void OptionVoiceMenu::SetLook(size_t n, bool chosen) {
    OptionVoiceMenuButton* column = ColumnOf(voiceButtons[n].Get());
    if (!column) return;
    if (column->canvasGroup) column->canvasGroup->SetAlpha(chosen ? 1.0f : defaultAlpha);
    if (column->bgImage) column->bgImage->Owner()->SetActive(chosen);
}

platform::Selectable* OptionVoiceMenu::FirstRow() const {
    return voiceButtons.empty() ? nullptr : voiceButtons[0].Get();
}

void OptionVoiceMenu::InitAlpha() {
    for (size_t n = 0; n < voiceButtons.size(); ++n)
        SetLook(n, false);
}

MenuSe OptionVoiceMenu::OnChoice(int32_t arg) {
    // NextButton counts from this index, so it is kept even when the scroll view is absent.
    selected = arg;
    for (size_t n = 0; n < voiceButtons.size(); ++n)
        SetLook(n, static_cast<int32_t>(n) == arg);
    if (scroll && arg >= 0 && static_cast<size_t>(arg) < voiceButtons.size()) {
        ScrollUtil::ScrollToSelectedButtonHorizontal(scroll.Get(),
                                                     voiceButtons[static_cast<size_t>(arg)].Get());
        // Read after the scroll so the arrows match the new place: 0 is the left end and hides the
        // left arrow, 1 is the right end and hides the right one, and 0.4 shows both.
        const float position = scroll->HorizontalNormalizedPosition();
        if (leftButton) leftButton->Owner()->SetActive(position > 0.0f);
        if (rightButton) rightButton->Owner()->SetActive(position < 1.0f);
    }
    return MenuSe::Input;
}

void OptionVoiceMenu::OnButtonMove(platform::BaseEventData& e, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= voiceButtons.size()) return;
    OptionPageUtil::StepGaugeUpDown(voiceButtons[static_cast<size_t>(index)].Get(), e);
}

void OptionVoiceMenu::OnButtonClick(platform::BaseEventData& e, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= voiceButtons.size()) return;
    if (OptionVoiceMenuButton* column = ColumnOf(voiceButtons[static_cast<size_t>(index)].Get())) {
        column->OnButtonSubmitSoundIconChange(e);
    }
}

// Mute depends on the old and new volume together: only the steps 1 to 0 and 0 to 1 touch it, so
// going from 5 to 4 leaves a muted voice muted.
void OptionVoiceMenu::OnPlusMinusButton(int32_t arg, int32_t value) {
    auto& entries = EnvironmentData::OptionVoiceDatas();
    if (arg < 0 || arg >= static_cast<int32_t>(entries.size())) {
        throw std::out_of_range("arg: " + std::to_string(arg));
    }
    OptionVoiceData& entry = entries[static_cast<size_t>(arg)];
    // The entry must exist, but the column may not; then the mute flag is set directly below
    // instead of through the column.
    OptionVoiceMenuButton* column = static_cast<size_t>(arg) < voiceButtons.size()
                                        ? ColumnOf(voiceButtons[static_cast<size_t>(arg)].Get())
                                        : nullptr;
    // Down to silence mutes, and the first step up again unmutes, without a sound of their own
    // (the gauge has played its step).
    if (entry.volume == 1 && value == 0) {
        if (column) {
            column->SoundIconChangeExec(true, false);
        } else {
            entry.mute = true;
        }
    } else if (entry.volume == 0 && value == 1) {
        if (column) {
            column->SoundIconChangeExec(false, false);
        } else {
            entry.mute = false;
        }
    }
    // Assigned last, because the tests above need the old volume.
    entry.volume = value;
    if (StoryTrace::Enabled()) {
        StoryTrace::Write("options voice " + std::to_string(arg) + " " + std::to_string(value));
    }
}

void OptionVoiceMenu::NextButton(bool right) {
    const auto last = static_cast<int32_t>(voiceButtons.size()) - 1;
    if (last < 0) return;
    // Clamps at both ends: with 10 columns, right from 9 stays at 9 and left from 0 stays at 0.
    const int32_t next = right ? std::min(selected + 1, last) : std::max(selected - 1, 0);
    if (platform::Selectable* button = voiceButtons[static_cast<size_t>(next)].Get()) {
        // The index in selected is not changed here; OnChoice updates it when the selection is
        // reported.
        button->Select();
    }
}

void OptionVoiceMenu::DefaultSet() {
    auto& entries = EnvironmentData::OptionVoiceDatas();
    bool changed = false;
    // Mute counts as a change too: volumes all at 10 with one voice muted still give Decide.
    for (const OptionVoiceData& entry : entries)
        changed = changed || entry.volume != kDefaultVolume || entry.mute;
    MenuHost::PlayMenuSe(changed ? MenuSe::Decide : MenuSe::NG);
    for (OptionVoiceData& entry : entries)
        entry = OptionVoiceData{kDefaultVolume, false};
    ShowValues();
    if (StoryTrace::Enabled()) StoryTrace::Write("options voice defaults");
}
