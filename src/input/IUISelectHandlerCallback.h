#pragma once

#include <cstdint>

#include "input/MenuSe.h"

// The owner of a menu's controls (a menu, a dialog, a choice, the passcode pad). Each control's
// UiSelectHandler reports to it with the integer the owner bound to that control, and plays the
// sound the owner answers with: the owner never plays cursor, decide or cancel sounds itself.
class IUISelectHandlerCallback {
public:
    virtual ~IUISelectHandlerCallback() = default;
    // The control became the selected one.
    virtual MenuSe OnChoice(int32_t arg) = 0;
    // The control was submitted or clicked.
    virtual MenuSe OnDecide(int32_t arg) = 0;
    // Cancel was pressed while the control was selected.
    virtual MenuSe OnCancel(int32_t arg) = 0;
};
