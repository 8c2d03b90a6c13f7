/*
 * Converts between mask names and MaskType members by searching the enum's name table in either
 * direction: "EyeOpen" gives 9, and 9 gives "EyeOpen" back.
 */
#include "motion/effects/MaskTypeExt.h"

MaskType MaskTypeExt::GetMaskType(std::string_view name) {
    for (const auto& [text, value] : platform::EnumNames<MaskType>::values) {
        if (value != MaskType::None && name == text) return value;
    }
    return MaskType::None;
}

std::string MaskTypeExt::GetString(MaskType type) {
    for (const auto& [text, value] : platform::EnumNames<MaskType>::values) {
        // None has a name in the table as well, so it must be excluded here to come out as empty
        // text.
        if (value == type && value != MaskType::None) return text;
    }
    return {};
}
