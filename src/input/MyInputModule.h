#pragma once

#include "platform/ui/PointerInputModule.h"

// The interface's input module: the standard pointer handling (mouse and touch), with the
// selection's move, submit and cancel taken from the menu context of MyInput instead of the
// devices, so that menus obey the same context switches as the rest of the game (a motion that
// locks input, a dialog over a menu). A press never clears the selection: tapping empty space
// keeps the selected control selected. Start-up keeps it alive across scene loads.
//
// A held direction moves on its Repeat frames (the first, then 20, 25, ...), each at least the
// repeat interval after the previous move: frames 1, 20, 30, 40, ... at 60 frames a second.
class MyInputModule final : public platform::PointerInputModule {
public:
    bool AllowActivationOnMobileDevice() const { return forceModuleActive_; }
    void SetAllowActivationOnMobileDevice(bool v) { forceModuleActive_ = v; }

    bool IsModuleSupported() const override;
    bool ShouldActivateModule() const override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void UpdateModule() override;
    void Process() override;
    // What the mouse's left button event is over.
    platform::SceneObject* CurrentFocusedObject() const { return currentFocusedObject_.Get(); }

protected:
    bool ClearsSelectionOnPress() const override { return false; }

private:
    platform::Vector2 lastMousePosition_;
    platform::Vector2 mousePosition_;
};
