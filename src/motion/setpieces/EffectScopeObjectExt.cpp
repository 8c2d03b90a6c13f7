/*
 * Maps three fixed names to ScopeObject values by exact, case-sensitive comparison; other names,
 * the empty one included, give None.
 */
#include "motion/setpieces/EffectScopeObjectExt.h"

ScopeObject EffectScopeObjectExt::GetScopeObjectType(std::string_view name) {
    if (name == "ScopeOpen") return ScopeObject::ScopeOpen;
    if (name == "ScopeClose") return ScopeObject::ScopeClose;
    if (name == "VibeImageLoop") return ScopeObject::VibeImageLoop;
    return ScopeObject::None;
}
