#pragma once

#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "devtools/portrait/PortraitNameHead.h"

// One portrait body of the development archive "body", parsed from its lower-case asset name
// ("c01_02a1": size letter, slot, costume, facing, hand pose). The pattern is searched anywhere
// in the name, so a folder before it or an extension after it does no harm.
struct BodyInfo : PortraitNameHead {
    int8_t handPose = 0;

    BodyInfo() = default;
    // Throws std::invalid_argument when the name holds no body name.
    explicit BodyInfo(std::string_view name);
    static std::optional<BodyInfo> TryParse(std::string_view name);

    // "{0}{1:D2}_{2:D2}{3}{4}": the name the archive holds the body under.
    std::string ToString() const;

    // Built on first use and shared by every record.
    static const std::regex& pattern();
};
