/*
 * Translates between key values and the names used in text, through one table indexed by the
 * numeric value of the key.
 */
#include "platform/input/Key.h"

#include <array>

namespace platform {
namespace {

// The order must match the Key enum entry for entry, so a new key goes into both at the same
// place. Some names differ from their enumerators: Key::Left is written "LeftArrow".
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "None",
    "Return", "KeypadEnter", "Escape", "Backspace", "Tab", "Space",
    "Home", "End", "PageUp", "PageDown", "Insert", "Delete",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8",
    "Alpha9",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
};

}  // namespace

std::string_view KeyNames::Name(Key key) {
    // Key::Count and values outside the enum fall back to "None".
    const auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : "None";
}

Key KeyNames::Parse(std::string_view name) {
    // Matching is exact, including case.
    for (size_t i = 1; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Key>(i);
    }
    return Key::None;
}

}  // namespace platform
