#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tellmark::Tools {

// Writes the container that the script and the text table share: header with magic, version,
// creation time and header size, the table of entry lengths, the table-end marker, then the
// entries one after the other.
class ContainerWriter {
public:
    static std::vector<uint8_t> Write(const std::array<uint8_t, 4>& magic,
                                      const std::array<uint8_t, 4>& tableEnd, int32_t version,
                                      int32_t creationMinutes,
                                      const std::vector<std::vector<uint8_t>>& entries);
};

}  // namespace Tellmark::Tools
