#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The standard CRC-32 (IEEE 802.3, as zlib and PNG compute it: reflected polynomial 0xEDB88320,
// register starting at 0xFFFFFFFF, result complemented). "123456789" gives 0xCBF43926.
//
// The table is the algorithm's one-byte step; short inputs go through it. Large ones (whole
// archive files in 1 MiB blocks) go through the engine's CRC-32 (zlib's, the same algorithm
// taking several words at once), which keeps the check of a large download at zlib's speed.
class CRC32 {
public:
    static constexpr uint32_t Polynomial = 0xEDB88320u;
    // Files are read in blocks of this size.
    static constexpr size_t BufferSize = 1 << 20;
    // From this length on a piece goes to the engine's CRC-32.
    static constexpr int64_t BlockThreshold = 64;

    CRC32();

    void InitCRC() { crcValue = 0xFFFFFFFFu; }
    // Feeds the first len bytes of buf (nothing for len < 1).
    void UpdateCRC(const uint8_t* buf, int64_t len);
    void UpdateCRC(std::span<const uint8_t> buf) {
        UpdateCRC(buf.data(), static_cast<int64_t>(buf.size()));
    }
    uint32_t GetCRC() const { return ~crcValue; }

    uint32_t Calc(std::span<const uint8_t> buf);
    // The CRC-32 of a file's bytes; a file that cannot be read gives the CRC of what was read
    // before (0 for one that cannot be opened), with the reason in the log.
    uint32_t Calc(const std::string& filePath);

    // crcTable[b]: the register step for byte b.
    const std::array<uint32_t, 256>& CrcTable() const { return crcTable; }

private:
    const std::array<uint32_t, 256>& crcTable;
    uint32_t crcValue = 0xFFFFFFFFu;
};
