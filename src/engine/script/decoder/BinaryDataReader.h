#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/script/base/MultiBytesReader.h"

namespace Tellmark::Decoder {

// The container shared by the compiled script and the text table:
//   magic (4) | version (int32 LE) | creation time (int32 LE, minutes after 2018-01-01 UTC)
//   | header size (int32 LE) | entry count and entry lengths (unsigned varints)
//   | table-end marker (4, ending exactly at the header size) | body
// Entries are contiguous in the body. After a successful Ready every position counts from the
// first byte of the body; the body is read in place, never copied.
class BinaryDataReader : public Base::MultiBytesReader {
public:
    using Minutes = std::chrono::sys_time<std::chrono::minutes>;
    static constexpr std::chrono::sys_days Epoch{std::chrono::year{2018} / 1 / 1};

    // Checks and unpacks a whole file. False for a wrong magic, a wrong table-end marker, a
    // header size that does not match the end of the marker, or a header cut short.
    bool Ready(std::vector<uint8_t> bytes) override;

    virtual std::array<uint8_t, 4> Magic() const = 0;
    virtual std::array<uint8_t, 4> TableEnd() const = 0;

    // Number of entries.
    int32_t Length() const { return static_cast<int32_t>(table.size()); }

    // Used by Ready; they read at the current position.
    bool IsSequential(const std::array<uint8_t, 4>& expected);
    int32_t ReadPlainInt();
    Minutes ReadDateTime();
    std::vector<int32_t> ReadUnsignedArray();

    int32_t Version = 0;
    Minutes CreationTime{};
    // Per entry: [0] start offset in the body, [1] length in bytes.
    std::vector<std::array<int32_t, 2>> table;

protected:
    // The entry of a 0-based index; std::out_of_range outside the table.
    const std::array<int32_t, 2>& Entry(int32_t index) const;

private:
    bool ReadContainer();
};

}  // namespace Tellmark::Decoder
