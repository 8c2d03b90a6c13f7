#pragma once

#include "platform/input/ButtonStates.h"

namespace platform {

// One gamepad with numbered buttons and a left stick and D-pad. Buttons follow the positions of
// a Japanese-layout pad: 0 bottom, 1 right, 2 left, 3 top, 4 left shoulder, 5 right shoulder,
// 6 select/minus, 7 start/plus. Stick values are -1..1 with y pointing up. A button or D-pad
// direction pressed and released between two frames is held for one frame.
class Gamepad {
public:
    static constexpr int ButtonCount = 8;
    enum class Pad { Up, Down, Left, Right };

    bool Connected() const { return connected_; }
    bool Held(int button) const {
        return button >= 0 && buttons_.Held(static_cast<size_t>(button));
    }
    bool Pressed(int button) const {
        return button >= 0 && buttons_.Pressed(static_cast<size_t>(button));
    }
    float StickX() const { return stickX_; }
    float StickY() const { return stickY_; }
    bool PadHeld(Pad p) const { return pad_.Held(static_cast<size_t>(p)); }

    void SetConnected(bool c) { connected_ = c; }
    void SetButton(int button, bool held) {
        if (button >= 0) buttons_.Set(static_cast<size_t>(button), held);
    }
    void SetStick(float x, float y) {
        pendingX_ = x;
        pendingY_ = y;
    }
    void SetPad(Pad p, bool held) { pad_.Set(static_cast<size_t>(p), held); }
    void Commit() {
        buttons_.Commit();
        pad_.Commit();
        stickX_ = pendingX_;
        stickY_ = pendingY_;
    }

private:
    bool connected_ = false;
    ButtonStates<ButtonCount> buttons_;
    ButtonStates<4> pad_;
    float pendingX_ = 0, pendingY_ = 0, stickX_ = 0, stickY_ = 0;
};

}  // namespace platform
