#pragma once

#include <cstdint>

// The menu host's sound effects; a menu control's handler plays the one its callback returns.
enum class MenuSe : int32_t {
    None = 0,
    Open = 1,
    Cursor = 2,
    Input = 3,
    Decide = 4,
    Cancel = 5,
    Confirm = 6,
    Choise = 7,
    NG = 8,
    PhoneInput = 9,
};
