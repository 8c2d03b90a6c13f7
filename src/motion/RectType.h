#pragma once

#include "platform/assets/EnumNames.h"

// The rectangle value a RectMotion drives, in the canvas's units.
enum class RectType {
    width = 0,       // size delta x
    height = 1,      // size delta y
    Bottom = 2,      // bottom inset (minimum offset y)
    Left_Right = 3,  // left and right insets together: offset min x = v, offset max x = -v
    PosX = 4,        // local position x
    PosY = 5,        // local position y
};

ADV_ENUM_NAMES(RectType, {"width", RectType::width}, {"height", RectType::height},
               {"Bottom", RectType::Bottom}, {"Left_Right", RectType::Left_Right},
               {"PosX", RectType::PosX}, {"PosY", RectType::PosY})
