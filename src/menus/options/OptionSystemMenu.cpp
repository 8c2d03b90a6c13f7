/*
 * Runs the seven-row system page, whose rows are of two sorts: gauges at indexes 1 to 4 and
 * two-choice controls at 0, 5 and 6. Awake binds each row's handlers, and ShowValues loads the
 * controls from the options record. From then on a Left or Right move steps a gauge, whose value
 * returns through OnPlusMinusButton, or flips a choice through ModeChangeCheck, while a key or pad
 * submit only flips choices. A row's index equals its enum value throughout, so the order of
 * systemButtons must follow the enum.
 */
#include "menus/options/OptionSystemMenu.h"

#include <array>
#include <stdexcept>
#include <string>

#include "content/EnvironmentData.h"
#include "content/Global.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MenuHost.h"
#include "input/MyInput.h"
#include "input/NavigationUtil.h"
#include "menus/options/GaugeButtonBase.h"
#include "menus/options/GaugePlusMinus.h"
#include "menus/options/OptionPageUtil.h"
#include "menus/options/OptionSystemMenuButtonExt.h"
#include "menus/options/OptionSystemModeChange.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/TextWindow2.h"

namespace {

using Kind = OptionSystemMenuButtonKind;

// Turns a bad row index into an exception: 0 to 6 pass, -1 and 7 throw.
void CheckRow(int32_t index) {
    if (index < 0 || index >= OptionSystemMenuButtonCount) {
        throw std::out_of_range("index: " + std::to_string(index));
    }
}

// Relies on the four gauge kinds being consecutive in the enum: 1 to 4 are gauges, so 0, 5 and 6
// are not. A new gauge kind has to go inside that range or this test must change.
bool IsGaugeRow(int32_t index) {
    return index >= static_cast<int32_t>(Kind::SkipSpeed) &&
           index <= static_cast<int32_t>(Kind::TextWindowAlpha);
}

int32_t GaugeValueOf(int32_t index) {
    const OptionSystemData& o = EnvironmentData::OptionSystemData();
    switch (static_cast<Kind>(index)) {
        case Kind::SkipSpeed:
            return o.skipSpeed;
        case Kind::AutoPlaySpeed:
            return o.autoPlaySpeed;
        case Kind::TextSpeed:
            return o.textSpeed;
        case Kind::TextWindowAlpha:
            return o.textWindowAlpha;
        default:
            // The two-choice rows have no number; ShowValues asks only for gauge rows.
            return 0;
    }
}

void TraceValue(int32_t row, int32_t value) {
    if (StoryTrace::Enabled()) {
        StoryTrace::Write("options system " + std::to_string(row) + " " + std::to_string(value));
    }
}

}  // namespace

void OptionSystemMenu::Bind(platform::Binder& b) {
    b.Ref("returnButton", returnButton);
    b.Ref("summaryText", summaryText);
    b.Ref("summaryText2", summaryText2);
    b.Refs("systemButtons", systemButtons);
    BindPage(b);
}

void OptionSystemMenu::Awake() {
    UsePhoneLayout();
    std::vector<platform::Selectable*> rows;
    for (size_t n = 0; n < systemButtons.size(); ++n) {
        const auto i = static_cast<int32_t>(n);
        if (i >= OptionSystemMenuButtonCount) {
            Util::LogErr("OptionSystemMenu: index " + std::to_string(i) + " is out of range");
            break;
        }
        platform::Selectable* row = systemButtons[n].Get();
        // An empty reference is skipped but still counted by i, so later rows keep the index of
        // their own option.
        if (!row) continue;
        rows.push_back(row);
        OptionPageUtil::SetAlpha(row->Owner(), defaultAlpha);
        OptionPageUtil::BindRow(
            row, this, i, [this, i](platform::BaseEventData& e) { OnButtonClick(e, i); },
            [this, i](platform::BaseEventData& e) { OnButtonMove(e, i); });
    }
    ShowValues();
    NavigationUtil::Setup(rows, 1);
    if (!rows.empty()) {
        // Done after Setup so that Setup cannot overwrite it: Up from the first row leads to the
        // return button, and its other directions stay as they were.
        platform::Navigation nav = rows[0]->GetNavigation();
        nav.selectOnUp = returnButton.Get();
        rows[0]->SetNavigation(nav);
    }
    if (smartPhone) {
        for (size_t n = 0; n < rows.size(); ++n) {
            if (n == static_cast<size_t>(Kind::AutomaticSleep)) {
                rows[n]->Owner()->SetActive(false);
            } else if (auto* rect = rows[n]->Owner()->GetComponent<platform::RectTransform>()) {
                // Only the height changes: a size delta of (600, 100) becomes (600, 80).
                rect->SetSizeDelta({rect->SizeDelta().x, smartPhoneRowHeight});
            }
        }
    }
}

void OptionSystemMenu::Update() {
    if (MyInput::Menu().Menu().Push()) DefaultSet();
}

void OptionSystemMenu::ShowValues() {
    for (size_t n = 0; n < systemButtons.size() && n < OptionSystemMenuButtonCount; ++n) {
        platform::Selectable* row = systemButtons[n].Get();
        if (!row) continue;
        const auto i = static_cast<int32_t>(n);
        // A gauge row and a choice row carry different components, so the sort of row decides
        // which one is looked up; a row lacking it is left as it is.
        if (IsGaugeRow(i)) {
            if (auto* gauge = row->Owner()->GetComponent<GaugeButtonBase>()) {
                gauge->InitGaugeValue(this, i, GaugeValueOf(i));
            }
        } else if (auto* mode = row->Owner()->GetComponent<OptionSystemModeChange>()) {
            mode->InitOptionSystemModeData(static_cast<Kind>(i));
        }
    }
}

platform::Selectable* OptionSystemMenu::FirstRow() const {
    return systemButtons.empty() ? nullptr : systemButtons[0].Get();
}

void OptionSystemMenu::InitAlpha() {
    for (const auto& row : systemButtons) {
        if (row) OptionPageUtil::SetAlpha(row->Owner(), defaultAlpha);
    }
}

MenuSe OptionSystemMenu::OnChoice(int32_t arg) {
    for (size_t n = 0; n < systemButtons.size(); ++n) {
        if (systemButtons[n]) {
            OptionPageUtil::SetAlpha(systemButtons[n]->Owner(),
                                     static_cast<int32_t>(n) == arg ? 1.0f : defaultAlpha);
        }
    }
    const std::string_view help = OptionSystemMenuButtonExt::GetDescription(static_cast<Kind>(arg));
    // The sleep help, which holds a line break, goes to the second text field; the field not in
    // use is emptied each time so that no help from the previous row lingers.
    const bool second = arg == static_cast<int32_t>(Kind::AutomaticSleep);
    if (summaryText) summaryText->SetText(second ? std::string() : std::string(help));
    if (summaryText2) summaryText2->SetText(second ? std::string(help) : std::string());
    return MenuSe::Input;
}

void OptionSystemMenu::OnPlusMinusButton(int32_t arg, int32_t value) {
    OptionSystemData& o = EnvironmentData::OptionSystemData();
    switch (static_cast<Kind>(arg)) {
        case Kind::SkipSpeed:
            o.skipSpeed = value;
            break;
        case Kind::AutoPlaySpeed:
            o.autoPlaySpeed = value;
            break;
        case Kind::TextSpeed:
            o.textSpeed = value;
            break;
        case Kind::TextWindowAlpha:
            o.textWindowAlpha = value;
            // Without a message window the value is still stored; the three speeds are stored
            // only, with nothing notified here.
            if (TextWindow2* window = Global::TextWindow()) window->SetTextWindowAlpha(value);
            break;
        default:
            throw std::out_of_range("arg: " + std::to_string(arg));
    }
    TraceValue(arg, value);
}

void OptionSystemMenu::OnButtonMove(platform::BaseEventData& e, int32_t index) {
    CheckRow(index);
    const platform::MoveDirection dir = OptionPageUtil::Direction(e);
    // Up and Down are left to row navigation.
    if (dir != platform::MoveDirection::Left && dir != platform::MoveDirection::Right) return;
    if (IsGaugeRow(index)) {
        if (auto* gauge = systemButtons[static_cast<size_t>(index)]
                              ->Owner()
                              ->GetComponent<GaugeButtonBase>()) {
            gauge->OnButtonMoveValueChange(dir == platform::MoveDirection::Right
                                               ? GaugePlusMinus::Plus
                                               : GaugePlusMinus::Minus,
                                           e);
        }
        // Returns even when the gauge is missing, so that a gauge row does not reach
        // ModeChangeCheck and play its Cursor sound.
        return;
    }
    ModeChangeCheck(index);
}

void OptionSystemMenu::OnButtonClick(platform::BaseEventData& e, int32_t index) {
    // A pointer uses the two side buttons instead.
    if (OptionPageUtil::IsPointer(e)) return;
    // A submit on a gauge row does nothing, since a gauge has no second state to switch to.
    if (!IsGaugeRow(index)) ModeChangeCheck(index);
}

void OptionSystemMenu::ModeChangeCheck(int32_t index) {
    CheckRow(index);
    MenuHost::PlayMenuSe(MenuSe::Cursor);
    OptionSystemData& o = EnvironmentData::OptionSystemData();
    bool value = false;
    switch (static_cast<Kind>(index)) {
        case Kind::SkipMode:
            // Flips the stored flag and keeps the new state in one step: a stored true becomes
            // false, and value carries that false to the control and the trace.
            value = o.skipMode = !o.skipMode;
            break;
        case Kind::AutomaticSleep:
            value = o.automaticSleep = !o.automaticSleep;
            break;
        case Kind::ColorChange:
            value = o.clorChange = !o.clorChange;
            break;
        default:
            return;
    }
    if (static_cast<size_t>(index) < systemButtons.size() && systemButtons[index]) {
        if (auto* mode = systemButtons[index]->Owner()->GetComponent<OptionSystemModeChange>()) {
            mode->ModeChange(value);
        }
    }
    TraceValue(index, value ? 1 : 0);
}

void OptionSystemMenu::DefaultSet() {
    OptionSystemData& o = EnvironmentData::OptionSystemData();
    const OptionSystemData defaults{};
    // The comparison has to come before the assignment, since it decides between NG and Decide.
    MenuHost::PlayMenuSe(o == defaults ? MenuSe::NG : MenuSe::Decide);
    o = defaults;
    if (TextWindow2* window = Global::TextWindow()) window->SetTextWindowAlpha(10);
    if (systemButtons.size() > OptionSystemMenuButtonCount) {
        Util::LogErr("OptionSystemMenu: index " + std::to_string(OptionSystemMenuButtonCount) +
                     " is out of range");
    }
    // Reloads the controls, which for choice rows writes the defaults once more through
    // ModeChange.
    ShowValues();
    if (StoryTrace::Enabled()) StoryTrace::Write("options system defaults");
}
