#pragma once

#include <cstdint>
#include <optional>
#include <regex>
#include <string_view>

#include "devtools/portrait/PortraitNameHead.h"

// One eye or mouth frame of a face, parsed from its upper-case sprite name
// ("C05_01B_03_M02(Clone)": size letter, slot, costume, facing, face number, part, frame 01..03).
struct EmotionInfo : PortraitNameHead {
    int8_t emotion = 0;
    PortraitPartsKind partsKind = PortraitPartsKind::Eye;
    int8_t number = 0;

    EmotionInfo() = default;
    // Throws std::invalid_argument when the name holds no face-part name.
    explicit EmotionInfo(std::string_view name);
    static std::optional<EmotionInfo> TryParse(std::string_view name);

    // "{0}{1:D2}_{2:D2}{3}_{4:D2}_{5}{6:D2}": the sprite's name in its atlas.
    std::string ToString() const;

    static const std::regex& pettern();
};
