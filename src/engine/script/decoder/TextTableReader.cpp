#include "engine/script/decoder/TextTableReader.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/core/Utf16.h"

namespace Tellmark::Decoder {

bool TextTableReader::Ready(std::vector<uint8_t> bytes) {
    return BinaryDataReader::Ready(std::move(bytes));
}

bool TextTableReader::Ready(std::vector<uint8_t> bytes, std::string table) {
    SetCharTable(std::move(table));
    return Ready(std::move(bytes));
}

void TextTableReader::SetCharTable(std::string table) {
    charTable = std::move(table);
    glyphs.assign(1, Glyph{{'\n'}, 1});
    std::string utf8;
    for (size_t pos = 0; pos < charTable.size();) {
        const char32_t cp = platform::Utf16::Next(charTable, pos);
        utf8.clear();
        platform::Utf16::AppendCodePoint(utf8, cp);
        Glyph g;
        std::memcpy(g.bytes.data(), utf8.data(), utf8.size());
        g.length = static_cast<uint32_t>(utf8.size());
        glyphs.push_back(g);
    }
}

std::optional<std::string> TextTableReader::GetText(int32_t textID) {
    if (textID < 1) return std::nullopt;
    const auto& entry = Entry(textID - 1);
    const int32_t start = entry[0];
    const int64_t end = static_cast<int64_t>(start) + entry[1];
    // Each character takes at least one byte of the entry and at most four bytes of UTF-8. A
    // damaged table may promise more bytes than the body holds; reading stops at its end.
    const size_t available =
        static_cast<size_t>(start) < data.size() ? data.size() - static_cast<size_t>(start) : 0;
    const size_t need = std::min(static_cast<size_t>(entry[1]), available) * 4;
    if (sb.size() < need) sb.resize(need);
    char* out = sb.data();
    size_t written = 0;
    ptr = start;
    // The loop ends on the position: a character whose bytes run past the end of the entry is
    // still read whole.
    while (ptr < end) {
        const uint32_t index = static_cast<uint32_t>(ReadUnsigned());
        if (index >= glyphs.size()) {
            throw std::out_of_range("text table: character index " + std::to_string(index) +
                                    " past the character table (" +
                                    std::to_string(glyphs.size() - 1) + ")");
        }
        const Glyph& g = glyphs[index];
        std::memcpy(out + written, g.bytes.data(), 4);
        written += g.length;
    }
    return std::string(out, written);
}

}  // namespace Tellmark::Decoder
