#pragma once

#include <cstdint>

// The columns of the sound options page, left to right.
enum class OptionSoundMenuButtonKind : int32_t {
    Bgm = 0,
    Movie = 1,
    Se = 2,
    Voice = 3,
};

inline constexpr int32_t OptionSoundMenuButtonCount = 4;
