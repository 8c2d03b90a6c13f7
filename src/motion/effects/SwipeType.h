#pragma once

#include "platform/assets/EnumNames.h"

// The wipes; the member name is the effect's name. IN covers the screen, OUT uncovers it.
enum class SwipeType {
    None = 0,
    Swipe_UtoD_IN = 1,
    Swipe_UtoD_OUT = 2,
    Swipe_DtoU_IN = 3,
    Swipe_DtoU_OUT = 4,
    Swipe_LtoR_IN = 5,
    Swipe_LtoR_OUT = 6,
    Swipe_RtoL_IN = 7,
    Swipe_RtoL_OUT = 8,
};

ADV_ENUM_NAMES(SwipeType, {"None", SwipeType::None}, {"Swipe_UtoD_IN", SwipeType::Swipe_UtoD_IN},
               {"Swipe_UtoD_OUT", SwipeType::Swipe_UtoD_OUT},
               {"Swipe_DtoU_IN", SwipeType::Swipe_DtoU_IN},
               {"Swipe_DtoU_OUT", SwipeType::Swipe_DtoU_OUT},
               {"Swipe_LtoR_IN", SwipeType::Swipe_LtoR_IN},
               {"Swipe_LtoR_OUT", SwipeType::Swipe_LtoR_OUT},
               {"Swipe_RtoL_IN", SwipeType::Swipe_RtoL_IN},
               {"Swipe_RtoL_OUT", SwipeType::Swipe_RtoL_OUT})
