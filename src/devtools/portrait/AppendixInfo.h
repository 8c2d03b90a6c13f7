#pragma once

#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "devtools/portrait/PortraitNameHead.h"

// One appendix part (glasses, a blush, ...), parsed from its upper-case sprite name
// ("02_01A-parts01_眼鏡(Clone)": size letter, slot, costume, facing, part number, name).
struct AppendixInfo : PortraitNameHead {
    int8_t appendixNo = 0;
    // Everything after the part number's underscore, without "(Clone)".
    std::string name;

    AppendixInfo() = default;
    // Throws std::invalid_argument when the name holds no appendix name.
    explicit AppendixInfo(std::string_view spriteName);
    static std::optional<AppendixInfo> TryParse(std::string_view spriteName);

    // "{0}{1:D2}_{2:D2}{3}-parts{4:D2}_{5}".
    std::string ToString() const;

    static const std::regex& pettern();
};
