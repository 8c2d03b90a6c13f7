/*
 * Numbers the mask effects from 1 to 17, with 0 for no mask, and registers a name table for them.
 * The table pairs a text with each value, and platform::EnumNames<MaskType>::values offers those
 * pairs to code that turns a name into a member or back.
 */
#pragma once

#include "platform/assets/EnumNames.h"

// The lens and eyelid masks; the member name is the effect's name and the clip's.
enum class MaskType {
    None = 0,
    ClosetOver1Idle = 1,
    ClosetOver1Open = 2,
    ClosetOver2Idle = 3,
    ClosetOver2Pass = 4,
    ElevatorClose = 5,
    ElevatorOpen = 6,
    EyeClose = 7,
    EyeCloseSlow = 8,
    EyeOpen = 9,
    EyeOpenSlow = 10,
    ScopeIdle = 11,
    TVPowerOff = 12,
    SpotZoom = 13,
    SpotZoom2 = 14,
    SpotZoomEnd = 15,
    SpotZoomEnd2 = 16,
    Blink = 17,
};

// A member added to the enum needs a pair here too; without it a search of the table finds neither
// its name nor its value.
ADV_ENUM_NAMES(MaskType, {"None", MaskType::None}, {"ClosetOver1Idle", MaskType::ClosetOver1Idle},
               {"ClosetOver1Open", MaskType::ClosetOver1Open},
               {"ClosetOver2Idle", MaskType::ClosetOver2Idle},
               {"ClosetOver2Pass", MaskType::ClosetOver2Pass},
               {"ElevatorClose", MaskType::ElevatorClose}, {"ElevatorOpen", MaskType::ElevatorOpen},
               {"EyeClose", MaskType::EyeClose}, {"EyeCloseSlow", MaskType::EyeCloseSlow},
               {"EyeOpen", MaskType::EyeOpen}, {"EyeOpenSlow", MaskType::EyeOpenSlow},
               {"ScopeIdle", MaskType::ScopeIdle}, {"TVPowerOff", MaskType::TVPowerOff},
               {"SpotZoom", MaskType::SpotZoom}, {"SpotZoom2", MaskType::SpotZoom2},
               {"SpotZoomEnd", MaskType::SpotZoomEnd}, {"SpotZoomEnd2", MaskType::SpotZoomEnd2},
               {"Blink", MaskType::Blink})
