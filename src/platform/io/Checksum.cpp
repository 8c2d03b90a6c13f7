#include "platform/io/Checksum.h"

#include <zlib.h>

#include <algorithm>

namespace platform {

uint32_t Checksum::Crc32(uint32_t crc, std::span<const uint8_t> bytes) {
    uLong value = crc;
    const uint8_t* p = bytes.data();
    size_t n = bytes.size();
    // zlib takes the length as an unsigned int.
    while (n > 0) {
        const size_t step = std::min<size_t>(n, 1u << 30);
        value = crc32(value, p, static_cast<uInt>(step));
        p += step;
        n -= step;
    }
    return static_cast<uint32_t>(value);
}

}  // namespace platform
