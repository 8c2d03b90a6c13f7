/*
 * Turns marked-up text into characters that each carry an index into a list of styles. Parse walks
 * the text once, offers each short bracketed piece to ParseTag, and keeps a stack of open tags so
 * that a closing tag can restore the earlier style. A piece that is refused falls through to the
 * plain-character path, so malformed markup stays visible. ParseColor serves the color tag and can
 * also be called by itself.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/core/Utf16.h"

namespace platform {
namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class Tag { None, Color, Size, Bold, Italic };

struct Parsed {
    Tag tag = Tag::None;
    bool closing = false;
    Color color;
    float size = 0;
    bool percent = false;
};

std::string_view Unquote(std::string_view v) {
    // The length test keeps a lone quote from counting as both ends. Unmatched quotes are left in
    // place, and the value is then judged with them.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// Takes the text between the angle brackets. Names are case-sensitive and spaces are not trimmed.
// On false, p may already be partly filled and must not be used.
bool ParseTag(std::string_view body, Parsed& p) {
    if (body.empty()) return false;
    if (body.front() == '/') {
        p.closing = true;
        body.remove_prefix(1);
        if (body == "color")
            p.tag = Tag::Color;
        else if (body == "size")
            p.tag = Tag::Size;
        else if (body == "b")
            p.tag = Tag::Bold;
        else if (body == "i")
            p.tag = Tag::Italic;
        return p.tag != Tag::None;
    }
    if (body == "b") {
        p.tag = Tag::Bold;
        return true;
    }
    if (body == "i") {
        p.tag = Tag::Italic;
        return true;
    }
    const size_t eq = body.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = Unquote(body.substr(eq + 1));
    if (name == "color") {
        p.tag = Tag::Color;
        return RichText::ParseColor(value, p.color);
    }
    if (name == "size") {
        p.tag = Tag::Size;
        // strtof needs a terminated string, which a string_view does not promise, hence the copy.
        std::string v(value);
        if (!v.empty() && v.back() == '%') {
            p.percent = true;
            v.pop_back();
        }
        if (v.empty()) return false;
        char* end = nullptr;
        p.size = std::strtof(v.c_str(), &end);
        // The number must use up the whole value and be positive, so "12" passes while "12px", "0"
        // and "-3" make the tag ordinary text.
        return end && *end == '\0' && p.size > 0;
    }
    return false;
}

}  // namespace

bool RichText::ParseColor(std::string_view value, Color& out) {
    static const std::pair<const char*, uint32_t> kNames[] = {
        {"aqua", 0x00ffffff},      {"black", 0x000000ff},  {"blue", 0x0000ffff},
        {"brown", 0xa52a2aff},     {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},
        {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},  {"grey", 0x808080ff},
        {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},   {"magenta", 0xff00ffff},
        {"maroon", 0x800000ff},    {"navy", 0x000080ff},   {"olive", 0x808000ff},
        {"orange", 0xffa500ff},    {"purple", 0x800080ff}, {"red", 0xff0000ff},
        {"silver", 0xc0c0c0ff},    {"teal", 0x008080ff},   {"white", 0xffffffff},
        {"yellow", 0xffff00ff},
    };
    uint32_t rgba = 0;
    if (!value.empty() && value.front() == '#') {
        value.remove_prefix(1);
        if (value.size() != 3 && value.size() != 4 && value.size() != 6 && value.size() != 8)
            return false;
        for (char c : value) {
            // Checked before any conversion, so the lambdas below never compute with Hex's -1.
            if (Hex(c) < 0) return false;
        }
        auto byte = [&](size_t i) { return Hex(value[i]) * 16 + Hex(value[i + 1]); };
        // Multiplying by 17 repeats the digit: #f80 gives 255, 136, 0, the same as #ff8800.
        auto nibble = [&](size_t i) { return Hex(value[i]) * 17; };
        int r, g, b, a = 255;
        if (value.size() <= 4) {
            r = nibble(0);
            g = nibble(1);
            b = nibble(2);
            if (value.size() == 4) a = nibble(3);
        } else {
            r = byte(0);
            g = byte(2);
            b = byte(4);
            if (value.size() == 8) a = byte(6);
        }
        out = Color::FromBytes(static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                               static_cast<uint8_t>(b), static_cast<uint8_t>(a));
        return true;
    }
    for (const auto& [name, v] : kNames) {
        if (value == name) {
            rgba = v;
            // Each cast keeps the low 8 bits of the shifted value. For orange, 0xffa500ff shifted
            // by 16 is 0xffa5, which leaves 0xa5, or 165, for green.
            out =
                Color::FromBytes(static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                                 static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba));
            return true;
        }
    }
    return false;
}

void RichText::Parse(std::string_view text, bool richText, const Style& base,
                     std::vector<Char>& chars, std::vector<Style>& styles) {
    chars.clear();
    styles.clear();
    // The base style takes index 0, which is also the starting value of current; with richText
    // off, each character keeps it.
    styles.push_back(base);
    // Open tags, innermost last, each with the style that was current before it.
    struct Open {
        Tag tag;
        uint16_t before;
    };
    Open stack[32];
    int depth = 0;
    uint16_t current = 0;
    // Reuses an equal style, so repeated tags do not lengthen the list. Indices are 16 bits wide,
    // which limits how many distinct styles one text can have.
    auto styleIndex = [&](const Style& s) -> uint16_t {
        for (size_t i = 0; i < styles.size(); ++i) {
            if (styles[i] == s) return static_cast<uint16_t>(i);
        }
        styles.push_back(s);
        return static_cast<uint16_t>(styles.size() - 1);
    };
    size_t pos = 0;
    while (pos < text.size()) {
        if (richText && text[pos] == '<') {
            const size_t close = text.find('>', pos + 1);
            Parsed p;
            // A tag may be at most 64 characters long, brackets included.
            if (close != std::string_view::npos && close - pos < 64 &&
                ParseTag(text.substr(pos + 1, close - pos - 1), p)) {
                if (p.closing) {
                    int found = -1;
                    // Searches from the innermost tag outwards. In "<b><i>x</b>y</i>", the closing
                    // b also ends i, so y has the base style and the last tag finds no partner and
                    // is shown as text.
                    for (int i = depth - 1; i >= 0; --i) {
                        if (stack[i].tag == p.tag) {
                            found = i;
                            break;
                        }
                    }
                    if (found >= 0) {
                        // Closing a tag also closes the tags opened inside it.
                        current = stack[found].before;
                        depth = found;
                        pos = close + 1;
                        continue;
                    }
                } else if (depth < 32) {
                    // A copy, because styleIndex may grow the vector and invalidate references
                    // into it.
                    Style s = styles[current];
                    switch (p.tag) {
                        case Tag::Color:
                            s.hasColor = true;
                            s.color = p.color;
                            break;
                        case Tag::Size:
                            // A percentage refers to the base size, not the enclosing one: with
                            // base 20, 150% is 30 even inside a size of 40.
                            s.size = p.percent ? base.size * p.size / 100 : p.size;
                            break;
                        case Tag::Bold:
                            s.bold = true;
                            break;
                        case Tag::Italic:
                            s.italic = true;
                            break;
                        case Tag::None:
                            break;
                    }
                    stack[depth++] = {p.tag, current};
                    current = styleIndex(s);
                    pos = close + 1;
                    continue;
                }
            }
        }
        // Next must advance pos for the loop to end. For a refused tag, just the "<" is emitted
        // here and scanning resumes after it, so "<<b>" still opens the inner tag.
        const char32_t cp = Utf16::Next(text, pos);
        chars.push_back({cp, current});
    }
}

}  // namespace platform
