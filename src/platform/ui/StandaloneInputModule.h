#pragma once

#include "platform/ui/PointerInputModule.h"

namespace platform {

// The default module: arrow keys, the D-pad and the left stick move the selection; Return (or
// pad button 1) submits and Escape or Backspace (or pad button 0) cancels; mouse and touch as
// PointerInputModule handles them.
class StandaloneInputModule : public PointerInputModule {
public:
    bool IsModuleSupported() const override;
    bool ShouldActivateModule() const override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void UpdateModule() override;
    void Process() override;

private:
    Vector2 lastMousePosition_;
    Vector2 mousePosition_;
};

}  // namespace platform
