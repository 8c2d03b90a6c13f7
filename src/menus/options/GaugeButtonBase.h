#pragma once

#include <cstdint>

#include "menus/options/GaugePlusMinus.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class IUIGaugeButton;

namespace platform {
class BaseEventData;
class Binder;
class Button;
class SceneObject;
}  // namespace platform

// A 0..10 value shown as ten segments (child i of gaugeParent lit while i < value) with a plus
// and a minus button. It sits on the row's own selectable. Until InitGaugeValue it holds 0 and
// reports to nobody.
class GaugeButtonBase final : public platform::Component {
public:
    static constexpr int32_t maxVal = 10;
    static constexpr float hideAlpha = 0.36f;

    // Takes the owner, the row index reported back and the value; redraws, silently.
    void InitGaugeValue(IUIGaugeButton* callback, int32_t index, int32_t value);
    int32_t GetGaugeValue() const { return gaugeVal; }
    // One step from the plus (+1) or minus (-1) button: selects the row, clamps to 0..10 (NG
    // when clamped, else Cursor), redraws and always reports.
    void OnButtonClick(int32_t value);
    // One step from a direction the page mapped: at a bound NG and nothing else; otherwise the
    // plus or minus button is submitted (its pressed look and its click) and Cursor plays.
    void OnButtonMoveValueChange(GaugePlusMinus kind, platform::BaseEventData& eventData);
    void GaugeValueChange(int32_t value);

    void Bind(platform::Binder& b);

    platform::Ref<platform::Button> plusButton;
    platform::Ref<platform::Button> minusButton;
    platform::Ref<platform::SceneObject> gaugeParent;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Ref<IUIGaugeButton> uiCallback;
    int32_t gaugeVal = 0;
    int32_t selected = 0;
};
