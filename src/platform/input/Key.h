#pragma once

#include <string_view>

namespace platform {

// Keyboard keys the program can bind.
enum class Key {
    None,
    Return, KeypadEnter, Escape, Backspace, Tab, Space,
    Home, End, PageUp, PageDown, Insert, Delete,
    Left, Right, Up, Down,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};

// Names as the input scripts and settings write them ("Return", "PageUp", "F1", "A").
class KeyNames {
public:
    static std::string_view Name(Key key);
    // Key::None when the name is unknown.
    static Key Parse(std::string_view name);
};

}  // namespace platform
