#pragma once

#include <string>
#include <string_view>

#include "motion/setpieces/EffectAnimationType.h"

class EffectAnimationTypeExt {
public:
    // A scope clip 1..8 by its exact name; None otherwise.
    static EffectAnimationType GetScopeType(std::string_view name);
    // A PC-analysis clip 12..16 by its exact name; None otherwise.
    static EffectAnimationType GetPCAnalysisType(std::string_view name);
    // "Analysis" 17; None otherwise.
    static EffectAnimationType GetAnalysisType(std::string_view name);
    // The member name for 1..8 and 12..17; empty for 0, 9..11 and anything out of range.
    static std::string GetString(EffectAnimationType type);
};
