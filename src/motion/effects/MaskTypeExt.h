#pragma once

#include <string>
#include <string_view>

#include "motion/effects/MaskType.h"

class MaskTypeExt {
public:
    // The member whose name is exactly the text; None otherwise.
    static MaskType GetMaskType(std::string_view name);
    // The member's name for 1..17; empty for None and anything out of range.
    static std::string GetString(MaskType type);
};
