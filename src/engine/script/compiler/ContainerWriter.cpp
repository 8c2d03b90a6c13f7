/*
 * Builds the container in two passes over the entries. The first gathers the length table, because
 * the header states its full size ahead of that table; the second appends the entries themselves.
 */
#include "engine/script/compiler/ContainerWriter.h"

#include "engine/script/compiler/VarIntWriter.h"

namespace Tellmark::Tools {

std::vector<uint8_t> ContainerWriter::Write(const std::array<uint8_t, 4>& magic,
                                            const std::array<uint8_t, 4>& tableEnd, int32_t version,
                                            int32_t creationMinutes,
                                            const std::vector<std::vector<uint8_t>>& entries) {
    std::vector<uint8_t> table;
    VarIntWriter::AppendUnsigned(table, static_cast<int32_t>(entries.size()));
    size_t bodySize = 0;
    for (const auto& entry : entries) {
        VarIntWriter::AppendUnsigned(table, static_cast<int32_t>(entry.size()));
        bodySize += entry.size();
    }
    // The 16 covers the 4 magic bytes and the three plain ints, this size included. A table of 3
    // bytes with the 4-byte end marker gives 16 + 3 + 4 = 23, the offset of the first entry.
    const auto headerSize = static_cast<int32_t>(16 + table.size() + tableEnd.size());

    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(headerSize) + bodySize);
    out.insert(out.end(), magic.begin(), magic.end());
    VarIntWriter::AppendPlainInt(out, version);
    VarIntWriter::AppendPlainInt(out, creationMinutes);
    VarIntWriter::AppendPlainInt(out, headerSize);
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), tableEnd.begin(), tableEnd.end());
    for (const auto& entry : entries)
        out.insert(out.end(), entry.begin(), entry.end());
    return out;
}

}  // namespace Tellmark::Tools
