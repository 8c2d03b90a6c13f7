#pragma once

#include "platform/input/ButtonStates.h"
#include "platform/math/Vector2.h"

namespace platform {

// The mouse in screen pixels with the origin at the bottom left (y up). Buttons 0 left,
// 1 right, 2 middle. A click between two frames holds its button for one frame.
class Mouse {
public:
    bool Present() const { return present_; }
    Vector2 Position() const { return position_; }
    bool Held(int b) const { return Valid(b) && buttons_.Held(static_cast<size_t>(b)); }
    bool Pressed(int b) const { return Valid(b) && buttons_.Pressed(static_cast<size_t>(b)); }
    bool Released(int b) const { return Valid(b) && buttons_.Released(static_cast<size_t>(b)); }
    Vector2 ScrollDelta() const { return scroll_; }

    void SetPresent(bool p) { present_ = p; }
    void SetPosition(Vector2 p) { pendingPosition_ = p; }
    void SetButton(int b, bool held) {
        if (Valid(b)) buttons_.Set(static_cast<size_t>(b), held);
    }
    void AddScroll(Vector2 d) { pendingScroll_ += d; }
    void Commit() {
        buttons_.Commit();
        position_ = pendingPosition_;
        scroll_ = pendingScroll_;
        pendingScroll_ = {};
    }

private:
    static bool Valid(int b) { return b >= 0 && b < 3; }
    bool present_ = true;
    Vector2 pendingPosition_, position_, pendingScroll_, scroll_;
    ButtonStates<3> buttons_;
};

}  // namespace platform
