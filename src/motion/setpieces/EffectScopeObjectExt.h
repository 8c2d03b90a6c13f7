#pragma once

#include <string_view>

#include "motion/setpieces/ScopeObject.h"

class EffectScopeObjectExt {
public:
    // "ScopeOpen", "ScopeClose", "VibeImageLoop"; None for anything else.
    static ScopeObject GetScopeObjectType(std::string_view name);
};
