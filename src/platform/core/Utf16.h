#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The game counts text lengths in UTF-16 units (a character outside the basic plane counts two)
// while it stores text as UTF-8. These helpers translate between the two without ever cutting
// inside a character.
class Utf16 {
public:
    // Number of UTF-16 units of a UTF-8 string. Invalid bytes count one unit each.
    static size_t Length(std::string_view utf8);
    // Byte offset of the first character that starts at or after `units` UTF-16 units; a unit
    // count that falls inside a surrogate pair stops before that character.
    static size_t ByteOffset(std::string_view utf8, size_t units);
    // The first `units` UTF-16 units (shorter when the cut would split a character).
    static std::string_view Prefix(std::string_view utf8, size_t units);
    // `length` units starting at unit `start`, both clamped to the string.
    static std::string_view Substring(std::string_view utf8, size_t start, size_t length);
    static std::string_view Substring(std::string_view utf8, size_t start);

    static std::u16string ToUtf16(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);
    static std::string FromCodePoint(char32_t cp);
    static void AppendCodePoint(std::string& out, char32_t cp);

    // Decodes the character at byte `pos` and advances `pos` past it. Invalid bytes decode as
    // U+FFFD and advance one byte.
    static char32_t Next(std::string_view utf8, size_t& pos);
    // UTF-16 units of one code point.
    static size_t UnitsOf(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }
};

}  // namespace platform
