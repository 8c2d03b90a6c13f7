/*
 * Encodes integers for the scenario files by choosing the fewest seven-bit groups that hold a
 * value and letting AppendGroups write them, apart from plain four-byte integers.
 */
#include "engine/script/compiler/VarIntWriter.h"

#include <stdexcept>
#include <string>

namespace Tellmark::Tools {

// For example, 300 in two groups becomes 0x82 0x2C.
void VarIntWriter::AppendGroups(std::vector<uint8_t>& out, uint32_t payload, int groups) {
    for (int g = groups - 1; g >= 0; --g) {
        const auto bits = static_cast<uint8_t>((payload >> (7 * g)) & 0x7F);
        out.push_back(g > 0 ? static_cast<uint8_t>(bits | 0x80) : bits);
    }
}

void VarIntWriter::AppendUnsigned(std::vector<uint8_t>& out, int32_t value) {
    if (!FitsUnsigned(value)) {
        throw std::out_of_range("unsigned value " + std::to_string(value) + " out of range");
    }
    const auto v = static_cast<uint32_t>(value);
    int groups = 1;
    while (groups < 4 && (v >> (7 * groups)) != 0)
        ++groups;
    AppendGroups(out, v, groups);
}

void VarIntWriter::AppendSigned(std::vector<uint8_t>& out, int32_t value) {
    if (!FitsSigned(value)) {
        throw std::out_of_range("signed value " + std::to_string(value) + " out of range");
    }
    // The fewest groups whose two's-complement range holds the value.
    int groups = 1;
    // One group holds -64 to 63, so 64 needs two. Four groups need no test, as FitsSigned has
    // checked that range.
    while (groups < 4) {
        const int64_t half = int64_t{1} << (7 * groups - 1);
        if (value >= -half && value < half) break;
        ++groups;
    }
    // Drops the sign bits above the groups: -1 becomes 0x7F.
    const uint32_t mask = (uint32_t{1} << (7 * groups)) - 1;
    AppendGroups(out, static_cast<uint32_t>(value) & mask, groups);
}

// Lowest byte first, with no range limit.
void VarIntWriter::AppendPlainInt(std::vector<uint8_t>& out, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace Tellmark::Tools
