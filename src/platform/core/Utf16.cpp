/*
 * Walks UTF-8 text one character at a time and measures it in UTF-16 units. Next does all the
 * UTF-8 decoding: Length and ByteOffset add up the units of what it yields, Prefix and both
 * Substring forms cut where ByteOffset stops, and ToUtf16 splits its large code points into
 * surrogates. AppendCodePoint encodes the other way for ToUtf8 and FromCodePoint. The views
 * returned point into the caller's text, so that text must outlive them.
 */
#include "platform/core/Utf16.h"

namespace platform {

// Needs pos < s.size(), since the lead byte is read without a check.
char32_t Utf16::Next(std::string_view s, size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    // Gives the low six bits of a continuation byte, or -1 at the end of the text or on another
    // kind of byte, so a truncated sequence is never read past its end.
    auto cont = [&](size_t i) -> int {
        if (pos + i >= s.size()) return -1;
        const auto b = static_cast<unsigned char>(s[pos + i]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0) {
        const int c1 = cont(1);
        if (c1 >= 0) {
            pos += 2;
            return static_cast<char32_t>(((b0 & 0x1F) << 6) | c1);
        }
    } else if ((b0 & 0xF0) == 0xE0) {
        const int c1 = cont(1), c2 = c1 >= 0 ? cont(2) : -1;
        if (c2 >= 0) {
            pos += 3;
            return static_cast<char32_t>(((b0 & 0x0F) << 12) | (c1 << 6) | c2);
        }
    } else if ((b0 & 0xF8) == 0xF0) {
        const int c1 = cont(1), c2 = c1 >= 0 ? cont(2) : -1, c3 = c2 >= 0 ? cont(3) : -1;
        if (c3 >= 0) {
            pos += 4;
            return static_cast<char32_t>(((b0 & 0x07) << 18) | (c1 << 12) | (c2 << 6) | c3);
        }
    }
    // Skipping a single byte lets decoding recover at the next lead byte: E2 82 41 gives U+FFFD
    // twice, then 'A'.
    ++pos;
    return 0xFFFD;
}

size_t Utf16::Length(std::string_view s) {
    size_t units = 0;
    for (size_t pos = 0; pos < s.size();) units += UnitsOf(Next(s, pos));
    return units;
}

size_t Utf16::ByteOffset(std::string_view s, size_t units) {
    size_t pos = 0;
    size_t counted = 0;
    while (pos < s.size()) {
        size_t next = pos;
        const size_t u = UnitsOf(Next(s, next));
        // For "a" plus a two-unit character and units = 2, 1 + 2 exceeds 2, so the offset stays at
        // byte 1.
        if (counted + u > units) break;
        counted += u;
        pos = next;
    }
    return pos;
}

std::string_view Utf16::Prefix(std::string_view s, size_t units) {
    return s.substr(0, ByteOffset(s, units));
}

std::string_view Utf16::Substring(std::string_view s, size_t start, size_t length) {
    const size_t from = ByteOffset(s, start);
    std::string_view rest = s.substr(from);
    return rest.substr(0, ByteOffset(rest, length));
}

std::string_view Utf16::Substring(std::string_view s, size_t start) {
    return s.substr(ByteOffset(s, start));
}

void Utf16::AppendCodePoint(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf16::FromCodePoint(char32_t cp) {
    std::string s;
    AppendCodePoint(s, cp);
    return s;
}

std::u16string Utf16::ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        const char32_t cp = Next(s, pos);
        if (cp >= 0x10000) {
            // U+1F600 leaves v = 0xF600, which gives the pair D83D DE00.
            const char32_t v = cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view s) {
    std::string out;
    // One unit needs at most three bytes and a pair four, so the string never regrows.
    out.reserve(s.size() * 3);
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            // A surrogate without its partner is no character, so it is replaced.
            cp = 0xFFFD;
        }
        AppendCodePoint(out, cp);
    }
    return out;
}

}  // namespace platform
