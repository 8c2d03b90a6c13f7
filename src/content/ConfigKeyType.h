#pragma once

#include <cstdint>

// The six gamepad keys that the key assignment hands out to story actions, stored in "env" as
// their integer values.
enum class ConfigKeyType : int32_t {
    R = 0,
    L = 1,
    Y = 2,
    X = 3,
    Minus = 4,
    Plus = 5,
};

inline constexpr int ConfigKeyTypeCount = 6;
