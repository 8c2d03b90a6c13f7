#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input/MyInputContext.h"
#include "platform/input/Key.h"

// A context fed by the devices with the default bindings (every context gets the same):
//   Ok     gamepad 1, Return, keypad Enter      Cancel gamepad 0, Escape, Backspace
//   Menu   gamepad 3, Home                      Log    gamepad 2, End
//   Prev   gamepad 4, Page Up                   Next   gamepad 5, Page Down
//   Load   gamepad 6, F1                        Save   gamepad 7, F2
//   Left / Right   axis "Horizontal", negative / positive side
//   Down / Up      axis "Vertical", negative / positive side
class MyInputStandalone final : public MyInputContext {
public:
    // A device source of a Key button: a keyboard key or a gamepad button.
    struct KeyCode {
        enum class Device { Keyboard, Gamepad };
        Device device = Device::Keyboard;
        platform::Key keyboardKey = platform::Key::None;
        int joystickButton = -1;

        static KeyCode Keyboard(platform::Key k) { return {Device::Keyboard, k, -1}; }
        static KeyCode Joystick(int button) {
            return {Device::Gamepad, platform::Key::None, button};
        }
        bool Held() const;
    };

    // Held while any one of its sources is held this frame.
    class Key final : public MyInputButton {
    public:
        Key(MyInputContext* parent, std::vector<KeyCode> keys)
            : MyInputButton(parent), key(std::move(keys)) {}
        bool GetCurrent() const override;

        std::vector<KeyCode> key;
    };

    // One side of an analog axis: held beyond the threshold, so that a stick resting slightly
    // off centre presses nothing. Exactly +-THRESHOLD is not held.
    class Axis final : public MyInputButton {
    public:
        static constexpr std::string_view HORIZONTAL = "Horizontal";
        static constexpr std::string_view VERTICAL = "Vertical";
        static constexpr float THRESHOLD = 0.5f;

        Axis(MyInputContext* parent, std::string_view name, bool positiveSide)
            : MyInputButton(parent), axisName(name), positive(positiveSide) {}
        bool GetCurrent() const override;

        std::string axisName;
        bool positive;
    };

    MyInputStandalone();
};
