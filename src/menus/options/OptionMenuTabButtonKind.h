#pragma once

#include <cstdint>

// The tabs of the options screen, and its return button.
enum class OptionMenuTabButtonKind : int32_t {
    System = 0,
    Sound = 1,
    Voice = 2,
    Config = 3,
    Return = 4,
};
