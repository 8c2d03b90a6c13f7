/*
 * Steps a bounded value by button clicks or by directions and redraws its segments. Both routes
 * end in the same click handler: a direction checks the bound first and then submits the plus or
 * minus button, whose listener does the step. The handler clamps, redraws and passes the new value
 * to the page.
 */
#include "menus/options/GaugeButtonBase.h"

#include <algorithm>

#include "input/MenuHost.h"
#include "menus/options/IUIGaugeButton.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void GaugeButtonBase::Bind(platform::Binder& b) {
    b.Ref("plusButton", plusButton);
    b.Ref("minusButton", minusButton);
    b.Ref("gaugeParent", gaugeParent);
}

void GaugeButtonBase::Awake() {
    if (plusButton) plusButton->OnClick().AddListener([this] { OnButtonClick(1); });
    if (minusButton) minusButton->OnClick().AddListener([this] { OnButtonClick(-1); });
}

// The listeners capture this, so they are removed before the component goes. RemoveAllListeners
// also drops listeners that others added to these two buttons.
void GaugeButtonBase::OnDestroy() {
    uiCallback = nullptr;
    if (plusButton) plusButton->OnClick().RemoveAllListeners();
    if (minusButton) minusButton->OnClick().RemoveAllListeners();
}

void GaugeButtonBase::InitGaugeValue(IUIGaugeButton* callback, int32_t index, int32_t value) {
    uiCallback = callback;
    gaugeVal = value;
    selected = index;
    GaugeValueChange(gaugeVal);
}

void GaugeButtonBase::OnButtonClick(int32_t value) {
    // A pointer on plus or minus moves the menu selection to this row as well.
    if (auto* row = Owner()->GetComponent<platform::Selectable>()) row->Select();
    const int32_t stepped = gaugeVal + value;
    gaugeVal = std::clamp(stepped, 0, maxVal);
    // Plus at 10 gives stepped 11 and gaugeVal 10, so NG sounds; plus at 9 gives 10 for both, so
    // Cursor sounds.
    MenuHost::PlayMenuSe(stepped == gaugeVal ? MenuSe::Cursor : MenuSe::NG);
    GaugeValueChange(gaugeVal);
    if (IUIGaugeButton* owner = uiCallback.Get()) owner->OnPlusMinusButton(selected, gaugeVal);
}

void GaugeButtonBase::OnButtonMoveValueChange(GaugePlusMinus kind,
                                              platform::BaseEventData& eventData) {
    platform::Button* button = nullptr;
    switch (kind) {
        case GaugePlusMinus::Minus:
            if (gaugeVal <= 0) {
                MenuHost::PlayMenuSe(MenuSe::NG);
                return;
            }
            button = minusButton.Get();
            break;
        case GaugePlusMinus::Plus:
            if (gaugeVal > maxVal - 1) {
                MenuHost::PlayMenuSe(MenuSe::NG);
                return;
            }
            button = plusButton.Get();
            break;
        default:
            return;
    }
    // The submit runs OnButtonClick through the listener from Awake, so gaugeVal changes there and
    // not here.
    if (button) button->OnSubmit(eventData);
    MenuHost::PlayMenuSe(MenuSe::Cursor);
}

void GaugeButtonBase::GaugeValueChange(int32_t value) {
    if (!gaugeParent) return;
    // The smaller count keeps GetChild in range and leaves children past the tenth untouched.
    const int n = std::min(gaugeParent->ChildCount(), static_cast<int>(maxVal));
    for (int i = 0; i < n; ++i) {
        if (auto* image = gaugeParent->GetChild(i)->GetComponent<platform::Image>()) {
            image->SetColor(platform::Color{1, 1, 1, i < value ? 1.0f : hideAlpha});
        }
    }
}
