#pragma once

#include "platform/assets/EnumNames.h"

// The clips that the effect dispatcher starts by name: scope clips 1..8, PC-analysis clips
// 12..16 and the analysis clip 17. 9..11 have no name of their own (they are scope parts).
enum class EffectAnimationType {
    None = 0,
    Scope_01_Park = 1,
    Scope_02_Building = 2,
    Scope_02_Building_Search = 3,
    Scope_02_Building_KesselSmile = 4,
    Scope_03_Park_Search = 5,
    Scope_04_Building_FocusTarget = 6,
    Scope_04_Building_FocusTarget_Lipreading = 7,
    Scope_05_Nature = 8,
    Scope_06_Open = 9,
    Scope_07_Close = 10,
    Scope_08_VibeImageLoop = 11,
    LoopHacking = 12,
    LoadProgressBar = 13,
    BloodGlue = 14,
    SoundPlay = 15,
    SoundPlayOnly = 16,
    Analysis = 17,
};
