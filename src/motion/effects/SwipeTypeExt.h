#pragma once

#include <string>
#include <string_view>

#include "motion/effects/SwipeType.h"

class SwipeTypeExt {
public:
    // The member whose name is exactly the text; None otherwise.
    static SwipeType GetSwipeType(std::string_view name);
    // The member's name for 1..8; empty for None and anything out of range.
    static std::string GetString(SwipeType type);
};
