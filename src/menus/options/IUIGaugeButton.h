#pragma once

#include <cstdint>

// The page that owns a gauge row: told the row's index and the gauge's value after each step,
// clamped steps included. The page writes the option and applies it; the gauge never does.
class IUIGaugeButton {
public:
    virtual void OnPlusMinusButton(int32_t arg, int32_t value) = 0;

protected:
    ~IUIGaugeButton() = default;
};
