#include "content/CRC32.h"

#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/FileReadStream.h"

namespace {

// The tables are the same for every object: built once.
const std::array<std::array<uint32_t, 256>, 8>& Tables() {
    static const auto tables = [] {
        std::array<std::array<uint32_t, 256>, 8> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? CRC32::Polynomial ^ (c >> 1) : c >> 1;
            t[0][n] = c;
        }
        for (uint32_t n = 0; n < 256; ++n) {
            for (size_t k = 1; k < 8; ++k)
                t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
        }
        return t;
    }();
    return tables;
}

}  // namespace

CRC32::CRC32() : tables(Tables()) {}

void CRC32::UpdateCRC(const uint8_t* buf, int64_t len) {
    if (len < 1 || !buf) return;
    uint32_t c = crcValue;
    const auto& t = tables;
    auto n = static_cast<size_t>(len);
    // Eight bytes a step (little-endian words, as the register is reflected).
    while (n >= 8) {
        uint32_t lo;
        uint32_t hi;
        std::memcpy(&lo, buf, 4);
        std::memcpy(&hi, buf + 4, 4);
        lo ^= c;
        c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
            t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
        buf += 8;
        n -= 8;
    }
    while (n-- > 0)
        c = t[0][(c ^ *buf++) & 0xFF] ^ (c >> 8);
    crcValue = c;
}

uint32_t CRC32::Calc(std::span<const uint8_t> buf) {
    InitCRC();
    UpdateCRC(buf);
    return GetCRC();
}

uint32_t CRC32::Calc(const std::string& filePath) {
    InitCRC();
    platform::FileReadStream in;
    if (const platform::IoResult r = in.Open(filePath); !r) {
        platform::Log::Error(r.error);
        return GetCRC();
    }
    std::vector<uint8_t> buffer(BufferSize);
    for (;;) {
        int64_t n = 0;
        if (const platform::IoResult r = in.Read(buffer.data(), buffer.size(), n); !r) {
            platform::Log::Error(r.error);
            break;
        }
        if (n < 1) break;
        UpdateCRC(buffer.data(), n);
    }
    return GetCRC();
}
