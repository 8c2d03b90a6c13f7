#include "content/CRC32.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/Checksum.h"
#include "platform/io/FileReadStream.h"
#include "platform/io/MappedFile.h"

namespace {

// The table is the same for every object: built once.
const std::array<uint32_t, 256>& Table() {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? CRC32::Polynomial ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

}  // namespace

CRC32::CRC32() : crcTable(Table()) {}

void CRC32::UpdateCRC(const uint8_t* buf, int64_t len) {
    if (len < 1 || !buf) return;
    if (len >= BlockThreshold) {
        // The engine's CRC-32 takes and gives the complemented register.
        crcValue = ~platform::Checksum::Crc32(
            ~crcValue, std::span<const uint8_t>(buf, static_cast<size_t>(len)));
        return;
    }
    uint32_t c = crcValue;
    for (int64_t i = 0; i < len; ++i)
        c = crcTable[(c ^ buf[i]) & 0xFF] ^ (c >> 8);
    crcValue = c;
}

uint32_t CRC32::Calc(std::span<const uint8_t> buf) {
    InitCRC();
    UpdateCRC(buf);
    return GetCRC();
}

uint32_t CRC32::Calc(const std::string& filePath) {
    InitCRC();
    // Mapped, the file's pages are checked where the system keeps them, without a copy into a
    // buffer first; that keeps a large archive's check at the speed of one over memory. What
    // cannot be mapped, or says it is empty (as files of the system's own folders do), is read.
    platform::MappedFile mapped;
    if (mapped.Open(filePath) && !mapped.Bytes().empty()) {
        const std::span<const uint8_t> bytes = mapped.Bytes();
        for (size_t at = 0; at < bytes.size(); at += BufferSize) {
            const size_t n = std::min(BufferSize, bytes.size() - at);
            UpdateCRC(bytes.subspan(at, n));
            // Checked pages leave this process's memory: one block is resident at a time.
            mapped.Forget(at, n);
        }
        return GetCRC();
    }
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
