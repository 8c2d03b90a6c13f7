/*
 * Turns clip names into enum values and back through one table. The three name lookups share Find
 * and differ only in the range of values they accept, so a name that belongs to another group
 * gives None.
 */
#include "motion/setpieces/EffectAnimationTypeExt.h"

namespace {

using T = EffectAnimationType;

struct Named {
    T type;
    const char* name;
};

// The scope parts 9 to 11 and None have no row, so neither direction of the lookup finds them.
constexpr Named names[] = {
    {T::Scope_01_Park, "Scope_01_Park"},
    {T::Scope_02_Building, "Scope_02_Building"},
    {T::Scope_02_Building_Search, "Scope_02_Building_Search"},
    {T::Scope_02_Building_KesselSmile, "Scope_02_Building_KesselSmile"},
    {T::Scope_03_Park_Search, "Scope_03_Park_Search"},
    {T::Scope_04_Building_FocusTarget, "Scope_04_Building_FocusTarget"},
    {T::Scope_04_Building_FocusTarget_Lipreading, "Scope_04_Building_FocusTarget_Lipreading"},
    {T::Scope_05_Nature, "Scope_05_Nature"},
    {T::LoopHacking, "LoopHacking"},
    {T::LoadProgressBar, "LoadProgressBar"},
    {T::BloodGlue, "BloodGlue"},
    {T::SoundPlay, "SoundPlay"},
    {T::SoundPlayOnly, "SoundPlayOnly"},
    {T::Analysis, "Analysis"},
};

// Both bounds are inclusive. "LoopHacking" is 12, so a search over 1 to 8 passes over its row and
// returns None, while one over 12 to 16 returns it.
T Find(std::string_view name, T first, T last) {
    for (const Named& n : names) {
        // The range test relies on the enum's numeric order: a clip added to a group needs a value
        // within that group's bounds.
        if (n.type >= first && n.type <= last && name == n.name) return n.type;
    }
    return T::None;
}

}  // namespace

EffectAnimationType EffectAnimationTypeExt::GetScopeType(std::string_view name) {
    return Find(name, T::Scope_01_Park, T::Scope_05_Nature);
}

EffectAnimationType EffectAnimationTypeExt::GetPCAnalysisType(std::string_view name) {
    return Find(name, T::LoopHacking, T::SoundPlayOnly);
}

EffectAnimationType EffectAnimationTypeExt::GetAnalysisType(std::string_view name) {
    return Find(name, T::Analysis, T::Analysis);
}

std::string EffectAnimationTypeExt::GetString(EffectAnimationType type) {
    for (const Named& n : names) {
        if (n.type == type) return n.name;
    }
    return {};
}
