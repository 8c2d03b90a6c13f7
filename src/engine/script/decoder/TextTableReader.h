#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/script/decoder/BinaryDataReader.h"

namespace Tellmark::Decoder {

// Reader of the text table. Entry i is text id i + 1; an entry is a run of unsigned varints, one
// per character: 0 is a line feed, k >= 1 is character k - 1 of the character table that ships
// with the content (a character being one Unicode code point, given as UTF-8).
class TextTableReader : public BinaryDataReader {
public:
    static constexpr std::array<uint8_t, 4> magic{'T', 'T', 'X', 'T'};
    static constexpr std::array<uint8_t, 4> tableEnd{'T', 'E', 'N', 'D'};

    std::array<uint8_t, 4> Magic() const override { return magic; }
    std::array<uint8_t, 4> TableEnd() const override { return tableEnd; }

    // The container check alone; the character table stays as it is.
    bool Ready(std::vector<uint8_t> bytes) override;
    // Keeps the character table, then checks the container.
    bool Ready(std::vector<uint8_t> bytes, std::string charTable);

    // The text of a 1-based id; no string at all (not an empty one) for an id below 1.
    // std::out_of_range for an id past the table and for a character index past the character
    // table.
    std::optional<std::string> GetText(int32_t textID);

    const std::string& CharTable() const { return charTable; }

private:
    // The UTF-8 bytes of one character, packed so that appending is one fixed-size copy.
    struct Glyph {
        std::array<char, 4> bytes{};
        uint32_t length = 0;
    };

    void SetCharTable(std::string table);

    std::string charTable;
    // [0] is the line feed, [k] character k - 1 of the table.
    std::vector<Glyph> glyphs{Glyph{{'\n'}, 1}};
    // Reused by every GetText, so a lookup allocates only the string it returns.
    std::string sb;
};

}  // namespace Tellmark::Decoder
