#pragma once

#include <cstdint>

// The five groups of variant images of the swimsuit still, one per main character: the index of
// GlobalData::Swimsuit and the character whose route value a replay of a variant sets.
enum class SwimsuitType : int32_t {
    VARDAK = 0,
    RENNO = 1,
    BRISAULT = 2,
    PELLAM = 3,
    THORNWICK = 4,
};
