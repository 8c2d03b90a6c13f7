#pragma once

#include <string_view>

#include "platform/input/Gamepad.h"
#include "platform/input/Key.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touchscreen.h"

namespace platform {

class World;

// The input devices as the program reads them. The application feeds them from window events;
// tests feed them directly or through an InputScript. Commit makes what was fed the state of the
// frame; Attach registers it to run first in every frame of a world.
class Input {
public:
    static Keyboard& Keys() { return keyboard_; }
    static Gamepad& Pad() { return gamepad_; }
    static Mouse& Pointer() { return mouse_; }
    static Touchscreen& Touches() { return touches_; }

    static bool GetKey(Key key) { return keyboard_.Held(key); }
    static bool GetKeyDown(Key key) { return keyboard_.Pressed(key); }
    static bool GetKeyUp(Key key) { return keyboard_.Released(key); }
    static bool GetJoystickButton(int button) { return gamepad_.Held(button); }
    // "Horizontal": arrow keys, D-pad and left stick, right positive. "Vertical": up positive.
    // Of several sources the one with the largest magnitude wins. Unknown names read 0.
    static float GetAxisRaw(std::string_view name);

    static bool MousePresent() { return mouse_.Present(); }
    static Vector2 MousePosition() { return mouse_.Position(); }
    static bool GetMouseButton(int b) { return mouse_.Held(b); }
    static bool GetMouseButtonDown(int b) { return mouse_.Pressed(b); }
    static bool GetMouseButtonUp(int b) { return mouse_.Released(b); }
    static Vector2 MouseScrollDelta() { return mouse_.ScrollDelta(); }
    static int TouchCount() { return touches_.Count(); }
    static const Touch& GetTouch(int i) { return touches_.Touches()[static_cast<size_t>(i)]; }
    static bool TouchSupported() { return touches_.Supported(); }

    static void Commit();
    // Commits the devices at the start of every frame of this world.
    static void Attach(World& world);
    // Forgets every held key, button and finger (between tests).
    static void Reset();

private:
    static inline Keyboard keyboard_;
    static inline Gamepad gamepad_;
    static inline Mouse mouse_;
    static inline Touchscreen touches_;
};

}  // namespace platform
