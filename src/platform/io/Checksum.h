#pragma once

#include <cstdint>
#include <span>

namespace platform {

// Checksums of bytes (zlib's implementations).
class Checksum {
public:
    // The standard CRC-32 (IEEE 802.3, zlib, PNG) carried on over more bytes: start with 0; the
    // CRC of a whole is the CRC of its parts fed one after another.
    static uint32_t Crc32(uint32_t crc, std::span<const uint8_t> bytes);
};

}  // namespace platform
