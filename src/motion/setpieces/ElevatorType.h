#pragma once

#include "platform/assets/EnumNames.h"

// The two elevator set pieces; the member name is the effect's name and the clip's.
enum class ElevatorType { ElevatorOpen_Dorran = 0, ElevatorOpen_Hollin = 1 };

ADV_ENUM_NAMES(ElevatorType, {"ElevatorOpen_Dorran", ElevatorType::ElevatorOpen_Dorran},
               {"ElevatorOpen_Hollin", ElevatorType::ElevatorOpen_Hollin})
