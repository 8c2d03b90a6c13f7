/*
 * Edits the four volumes of the sound options with one gauge per column. Awake binds the columns
 * and fills them from the stored values; afterwards a move event goes to the column's gauge, and
 * the new value comes back through OnPlusMinusButton, which stores it, applies it to the sound
 * player and refreshes the number. The column index is the shared key: the same number picks the
 * entry in soundButtons, the enum value and the stored field, so their order must agree. The menu
 * button resets the whole record through DefaultSet.
 */
#include "menus/options/OptionSoundMenu.h"

#include <stdexcept>
#include <string>

#include "content/EnvironmentData.h"
#include "content/Global.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MenuHost.h"
#include "input/MyInput.h"
#include "input/NavigationUtil.h"
#include "menus/MenuManager.h"
#include "menus/options/GaugeButtonBase.h"
#include "menus/options/OptionPageUtil.h"
#include "menus/options/OptionSoundMenuButtonKind.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/Sound2.h"

namespace {

using Kind = OptionSoundMenuButtonKind;

// Returns a reference into the live options record, so assigning through it changes the stored
// setting. Index 2 yields seValue, for example, while 4 or -1 matches no case and throws.
int32_t& ValueOf(int32_t index) {
    OptionSoundData& o = EnvironmentData::OptionSoundData();
    switch (static_cast<Kind>(index)) {
        case Kind::Bgm:
            return o.bgmValue;
        case Kind::Movie:
            return o.movieValue;
        case Kind::Se:
            return o.seValue;
        case Kind::Voice:
            return o.voiceValue;
    }
    throw std::out_of_range("arg: " + std::to_string(index));
}

// Whether the story's own percentages count: only when the options came from the in-game
// menu, with the story's sounds under them.
bool ConsiderVol() {
    return MenuManager::parentMenu == ParentMenu::GameMenu;
}

// Small numbers without building a string each step.
const std::string& Number(int32_t value) {
    static const std::string numbers[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    if (value >= 0 && value <= 10) return numbers[value];
    // Values beyond the table share one buffer per thread, so the text returned for 11 is
    // overwritten by the next call with, say, 12; use it at once.
    static thread_local std::string other;
    other = std::to_string(value);
    return other;
}

}  // namespace

void OptionSoundMenu::Bind(platform::Binder& b) {
    b.Value("soundButtons", soundButtons);
    BindPage(b);
}

void OptionSoundMenu::Awake() {
    UsePhoneLayout();
    std::vector<platform::Selectable*> columns;
    for (size_t n = 0; n < soundButtons.size(); ++n) {
        const auto i = static_cast<int32_t>(n);
        if (i >= OptionSoundMenuButtonCount) {
            Util::LogErr("OptionSoundMenu: index " + std::to_string(i) + " is out of range");
            break;
        }
        // A null button still uses up its index: the rest bind to their own position, while
        // columns closes the gap for navigation.
        platform::Selectable* button = soundButtons[n].button.Get();
        if (!button) continue;
        columns.push_back(button);
        OptionPageUtil::SetAlpha(button->Owner(), defaultAlpha);
        // The submit callback stays empty because a column has nothing to toggle; only moves act
        // on it.
        OptionPageUtil::BindRow(button, this, i, {},
                                [this, i](platform::BaseEventData& e) { OnButtonMove(e, i); });
    }
    ShowValues();
    NavigationUtil::SetupHorizontal(columns);
}

void OptionSoundMenu::Update() {
    if (MyInput::Menu().Menu().Push()) DefaultSet();
}

void OptionSoundMenu::ShowValues() {
    // Both bounds matter: ValueOf throws from index 4 on, and the list may hold fewer columns than
    // the enum.
    for (size_t n = 0; n < soundButtons.size() && n < OptionSoundMenuButtonCount; ++n) {
        const auto i = static_cast<int32_t>(n);
        const int32_t value = ValueOf(i);
        if (platform::Selectable* button = soundButtons[n].button.Get()) {
            if (auto* gauge = button->Owner()->GetComponent<GaugeButtonBase>()) {
                gauge->InitGaugeValue(this, i, value);
            }
        }
        if (platform::Text* text = soundButtons[n].valueText.Get()) text->SetText(Number(value));
    }
}

platform::Selectable* OptionSoundMenu::FirstRow() const {
    return soundButtons.empty() ? nullptr : soundButtons[0].button.Get();
}

void OptionSoundMenu::InitAlpha() {
    for (const OptionSoundMenuButton& column : soundButtons) {
        if (column.button) OptionPageUtil::SetAlpha(column.button->Owner(), defaultAlpha);
    }
}

// Sets the look of all columns on each choice, so no earlier selection has to be remembered.
MenuSe OptionSoundMenu::OnChoice(int32_t arg) {
    for (size_t n = 0; n < soundButtons.size(); ++n) {
        if (soundButtons[n].button) {
            OptionPageUtil::SetAlpha(soundButtons[n].button->Owner(),
                                     static_cast<int32_t>(n) == arg ? 1.0f : defaultAlpha);
        }
    }
    return MenuSe::Input;
}

void OptionSoundMenu::OnButtonMove(platform::BaseEventData& e, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= soundButtons.size()) return;
    OptionPageUtil::StepGaugeUpDown(soundButtons[static_cast<size_t>(index)].button.Get(), e);
}

void OptionSoundMenu::OnPlusMinusButton(int32_t arg, int32_t value) {
    // The player's calls below carry no volume, only the flag, so the record has to hold the new
    // value first.
    ValueOf(arg) = value;
    const bool considerVol = ConsiderVol();
    Sound2* sound = Global::Sound();
    switch (static_cast<Kind>(arg)) {
        case Kind::Bgm:
            if (sound) sound->MusicVolumeImmediately(considerVol);
            break;
        case Kind::Se:
            if (sound) {
                sound->SoundVolumeImmediately(considerVol);
                sound->LoopSoundVolumeImmediately(considerVol);
            }
            break;
        case Kind::Movie:
        case Kind::Voice:
            // Read when the next movie or voice line starts.
            break;
    }
    if (platform::Text* text = soundButtons[static_cast<size_t>(arg)].valueText.Get()) {
        text->SetText(Number(value));
    }
    if (StoryTrace::Enabled()) {
        StoryTrace::Write("options sound " + std::to_string(arg) + " " + std::to_string(value));
    }
}

void OptionSoundMenu::DefaultSet() {
    OptionSoundData& o = EnvironmentData::OptionSoundData();
    const OptionSoundData defaults{};
    // Compared before the reset; afterwards the record would always equal the defaults and NG
    // would sound every time.
    MenuHost::PlayMenuSe(o == defaults ? MenuSe::NG : MenuSe::Decide);
    o = defaults;
    const bool considerVol = ConsiderVol();
    if (Sound2* sound = Global::Sound()) {
        sound->MusicVolumeImmediately(considerVol);
        sound->SoundVolumeImmediately(considerVol);
        sound->LoopSoundVolumeImmediately(considerVol);
    }
    ShowValues();
    if (StoryTrace::Enabled()) StoryTrace::Write("options sound defaults");
}
