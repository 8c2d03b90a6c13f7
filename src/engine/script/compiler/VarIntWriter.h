#pragma once

#include <cstdint>
#include <vector>

namespace Tellmark::Tools {

// Writes the variable-length integers of the scenario files in their shortest form: groups of
// seven bits, most significant first, bit 7 set on every byte but the last, at most four bytes.
class VarIntWriter {
public:
    static constexpr int32_t MaxUnsigned = (1 << 28) - 1;
    static constexpr int32_t MinSigned = -(1 << 27);
    static constexpr int32_t MaxSigned = (1 << 27) - 1;

    static bool FitsUnsigned(int64_t v) { return v >= 0 && v <= MaxUnsigned; }
    static bool FitsSigned(int64_t v) { return v >= MinSigned && v <= MaxSigned; }

    // The value must fit (see above); callers report values that do not.
    static void AppendUnsigned(std::vector<uint8_t>& out, int32_t value);
    static void AppendSigned(std::vector<uint8_t>& out, int32_t value);
    static void AppendPlainInt(std::vector<uint8_t>& out, int32_t value);

private:
    static void AppendGroups(std::vector<uint8_t>& out, uint32_t payload, int groups);
};

}  // namespace Tellmark::Tools
