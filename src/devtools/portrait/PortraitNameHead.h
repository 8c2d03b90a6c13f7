#pragma once

#include <cstdint>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>

#include "devtools/portrait/PortraitKinds.h"

// What every portrait name starts with: a size letter, the cast slot, the costume and the facing
// ("c01_02a" of a body, "C05_01B" of a face part or an appendix part). The body, face and
// appendix records build on it.
struct PortraitNameHead {
    PortraitSize size = PortraitSize::Large;
    PortraitCharacter character{};
    int8_t costume = 0;
    PortraitBodyDirection bodyDirection = PortraitBodyDirection::Front;

    int Slot() const { return static_cast<int>(character); }

    // Reads groups 1 to 4 of a record's match: size letter, slot, costume, facing letter
    // ("a"/"A" front, "b"/"B" side, anything else back).
    void ReadHead(const std::cmatch& match);
    // Appends "{0}{1:D2}_{2:D2}{3}". Lower-case names write the facing as a, b or c; upper-case
    // names know only A (front) and B.
    void AppendHead(std::string& out, bool upper) const;

    // The record TryParse gave, or std::invalid_argument(what + name) when it gave none.
    template <class Info>
    static Info ParsedOrThrow(std::optional<Info> parsed, const char* what, std::string_view name) {
        if (!parsed) throw std::invalid_argument(what + std::string(name));
        return std::move(*parsed);
    }
};
