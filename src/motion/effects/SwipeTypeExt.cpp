/*
 * Converts between wipe names and SwipeType members through the enum's name table: "Swipe_LtoR_IN"
 * gives 5 and 5 gives the name back, while None is skipped in both searches.
 */
#include "motion/effects/SwipeTypeExt.h"

SwipeType SwipeTypeExt::GetSwipeType(std::string_view name) {
    for (const auto& [text, value] : platform::EnumNames<SwipeType>::values) {
        if (value != SwipeType::None && name == text) return value;
    }
    return SwipeType::None;
}

std::string SwipeTypeExt::GetString(SwipeType type) {
    for (const auto& [text, value] : platform::EnumNames<SwipeType>::values) {
        if (value == type && value != SwipeType::None) return text;
    }
    return {};
}
