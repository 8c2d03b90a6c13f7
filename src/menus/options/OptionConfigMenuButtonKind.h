#pragma once

#include <cstdint>

// The story actions of the key assignment page, top to bottom.
enum class OptionConfigMenuButtonKind : int32_t {
    Skip = 0,
    AutoPlay = 1,
    BackLog = 2,
    Menu = 3,
    QuickSave = 4,
    QuickLoad = 5,
};

inline constexpr int32_t OptionConfigMenuButtonCount = 6;
