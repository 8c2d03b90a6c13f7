#pragma once

#include <cstdint>

// Which way a directional input steps a gauge; each page decides which directions mean which.
enum class GaugePlusMinus : int32_t {
    Plus = 0,
    Minus = 1,
};
