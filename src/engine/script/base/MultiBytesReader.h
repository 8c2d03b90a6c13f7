#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace Tellmark::Base {

// Sequential reader over a byte buffer with the variable-length integers of the scenario files:
// one to four bytes, most significant group of seven bits first, bit 7 set while more follow.
// The reader owns the bytes it was given and reads them in place.
class MultiBytesReader {
public:
    // Returned for an integer whose fourth byte still announces a continuation.
    static constexpr int32_t ErrorValue = std::numeric_limits<int32_t>::min();

    MultiBytesReader() = default;
    virtual ~MultiBytesReader() = default;
    MultiBytesReader(const MultiBytesReader&) = delete;
    MultiBytesReader& operator=(const MultiBytesReader&) = delete;
    MultiBytesReader(MultiBytesReader&&) = default;
    MultiBytesReader& operator=(MultiBytesReader&&) = default;

    // Keeps the bytes and starts reading at their beginning.
    virtual bool Ready(std::vector<uint8_t> bytes);

    void ResetPosition() { ptr = 0; }

    // Both raise std::out_of_range when they run past the end of `data`; the position has then
    // already moved past the end.
    int32_t ReadUnsigned() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = ReadByte();
            value = (value << 7) | (b & 0x7Fu);
            if ((b & 0x80u) == 0) return static_cast<int32_t>(value);
        }
        return ErrorValue;
    }

    int32_t ReadSigned() {
        uint32_t value = 0;
        for (int i = 1; i <= 4; ++i) {
            const uint8_t b = ReadByte();
            value = (value << 7) | (b & 0x7Fu);
            if ((b & 0x80u) == 0) {
                // The payload is a two's-complement number of 7 * i bits.
                const uint32_t sign = 1u << (7 * i - 1);
                return static_cast<int32_t>(value ^ sign) - static_cast<int32_t>(sign);
            }
        }
        return ErrorValue;
    }

    // The bytes being read: the whole buffer, or only the body once a container has been checked.
    std::span<const uint8_t> data;
    // Read position, an index into `data`.
    int32_t ptr = 0;

protected:
    uint8_t ReadByte() {
        const int32_t at = ptr++;
        if (at < 0 || static_cast<size_t>(at) >= data.size()) ThrowPastEnd(at);
        return data[static_cast<size_t>(at)];
    }

    // Reads from `view` (which must lie inside the kept bytes) from its first byte.
    void Restart(std::span<const uint8_t> view) {
        data = view;
        ptr = 0;
    }

    std::vector<uint8_t> storage;

private:
    [[noreturn]] void ThrowPastEnd(int32_t at) const;
};

}  // namespace Tellmark::Base
