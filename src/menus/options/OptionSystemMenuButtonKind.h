#pragma once

#include <cstdint>

// The rows of the system options page, top to bottom.
enum class OptionSystemMenuButtonKind : int32_t {
    SkipMode = 0,
    SkipSpeed = 1,
    AutoPlaySpeed = 2,
    TextSpeed = 3,
    TextWindowAlpha = 4,
    ColorChange = 5,
    AutomaticSleep = 6,
};

inline constexpr int32_t OptionSystemMenuButtonCount = 7;
