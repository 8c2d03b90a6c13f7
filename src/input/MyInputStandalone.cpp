/*
 * Binds logical buttons to keyboard keys, gamepad buttons and analog axes. The constructor fills
 * the context's slots, and from then on the context's Update reaches the devices through each
 * button's GetCurrent, which reports just the present state; presses and hold counts are worked
 * out in MyInputButton.
 */
#include "input/MyInputStandalone.h"

#include <memory>

#include "platform/input/Input.h"

using platform::Input;

bool MyInputStandalone::KeyCode::Held() const {
    return device == Device::Keyboard ? Input::GetKey(keyboardKey)
                                      : Input::GetJoystickButton(joystickButton);
}

bool MyInputStandalone::Key::GetCurrent() const {
    for (const KeyCode& k : key) {
        if (k.Held()) return true;
    }
    return false;
}

bool MyInputStandalone::Axis::GetCurrent() const {
    const float v = Input::GetAxisRaw(axisName);
    // At 0.7 the positive side is held, at -0.7 the negative; at 0.5 neither is.
    return positive ? v > THRESHOLD : v < -THRESHOLD;
}

// All twelve slots are filled here because Get dereferences its slot unchecked.
MyInputStandalone::MyInputStandalone() {
    using platform::Key;
    auto keys = [this](int pad, std::initializer_list<Key> keyboard) {
        std::vector<KeyCode> codes{KeyCode::Joystick(pad)};
        for (Key k : keyboard)
            codes.push_back(KeyCode::Keyboard(k));
        // Qualified because the using line above makes plain Key mean platform::Key here.
        return std::make_shared<MyInputStandalone::Key>(this, std::move(codes));
    };
    auto axis = [this](std::string_view name, bool positive) {
        return std::make_shared<Axis>(this, name, positive);
    };
    SetOk(keys(1, {Key::Return, Key::KeypadEnter}));
    SetCancel(keys(0, {Key::Escape, Key::Backspace}));
    SetMenu(keys(3, {Key::Home}));
    SetLog(keys(2, {Key::End}));
    SetPrev(keys(4, {Key::PageUp}));
    SetNext(keys(5, {Key::PageDown}));
    SetLoad(keys(6, {Key::F1}));
    SetSave(keys(7, {Key::F2}));
    SetLeft(axis(Axis::HORIZONTAL, false));
    SetRight(axis(Axis::HORIZONTAL, true));
    SetDown(axis(Axis::VERTICAL, false));
    SetUp(axis(Axis::VERTICAL, true));
}
