/*
 * Walks a cursor once over the text, checking the grammar as it goes and storing values directly
 * in the caller's variables. Readers skip leading blanks themselves, while the helpers for
 * literals, numbers to skip and escapes start exactly at the cursor. Containers are driven by a
 * loop of Open, then More after each element, with Key before each member's value. Both return
 * false for a normal end as well as for a fault, so the caller must look at Ok() after the loop. A
 * fault is sticky, and values already stored are not undone.
 */
#include "platform/io/JsonScanner.h"

namespace platform {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Puts the top bits of the code in the lead byte and six bits in each byte after it. U+20AC, for
// instance, takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The length of the well-formed multi-byte UTF-8 sequence at p (no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0.
size_t Utf8Length(const char* p, const char* end) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(p[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Only the second byte needs a narrowed range. After E0 a lower one would be an overlong
        // form, and after ED a higher one would encode a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 needs at least 90 to reach U+10000, and F4 at most 8F to stay within U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the continuation bytes are read, since the text may end inside a sequence.
    if (static_cast<size_t>(end - p) < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

void JsonScanner::SkipBlanks() {
    while (p_ != end_ && IsBlank(*p_))
        ++p_;
}

bool JsonScanner::AtEnd() {
    SkipBlanks();
    return ok_ && p_ == end_;
}

// Matches only the word itself. In "truex" the cursor stops at the x, which the following More or
// AtEnd then refuses.
bool JsonScanner::Literal(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
        return Fail();
    p_ += word.size();
    return true;
}

bool JsonScanner::ReadBool(bool& value) {
    SkipBlanks();
    if (!ok_ || p_ == end_) return Fail();
    if (*p_ == 't') {
        if (!Literal("true")) return false;
        value = true;
        return true;
    }
    if (*p_ == 'f') {
        if (!Literal("false")) return false;
        value = false;
        return true;
    }
    return Fail();
}

bool JsonScanner::ReadInteger(bool& negative, uint64_t& magnitude) {
    SkipBlanks();
    if (!ok_) return false;
    negative = p_ != end_ && *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !IsDigit(*p_)) return Fail();
    uint64_t value = 0;
    // A leading zero must be the whole integer part, so no more digits are taken here and "01"
    // fails at the check below.
    if (*p_ == '0') {
        ++p_;
    } else {
        while (p_ != end_ && IsDigit(*p_)) {
            const uint64_t digit = static_cast<uint64_t>(*p_ - '0');
            // Tested before multiplying, so the value cannot wrap. With 1844674407370955161 read
            // so far, a next digit 5 gives exactly UINT64_MAX and passes, while 6 fails.
            if (value > (UINT64_MAX - digit) / 10) return Fail();
            value = value * 10 + digit;
            ++p_;
        }
    }
    // A fraction or an exponent makes it a float; a digit after a leading zero is no number.
    if (p_ != end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E' || IsDigit(*p_))) return Fail();
    // 2^63 itself is let through because it is the magnitude of the smallest int64_t.
    if (negative && value > (uint64_t{1} << 63)) return Fail();
    magnitude = value;
    return true;
}

// Checks the form of a number without computing it, and unlike ReadInteger takes fractions and
// exponents: "-0.5e+3" passes, "1." and "1e" fail.
bool JsonScanner::SkipNumber() {
    if (p_ != end_ && *p_ == '-') ++p_;
    if (p_ == end_ || !IsDigit(*p_)) return Fail();
    if (*p_ == '0') {
        ++p_;
    } else {
        while (p_ != end_ && IsDigit(*p_))
            ++p_;
    }
    if (p_ != end_ && *p_ == '.') {
        ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return Fail();
        while (p_ != end_ && IsDigit(*p_))
            ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
        ++p_;
        if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return Fail();
        while (p_ != end_ && IsDigit(*p_))
            ++p_;
    }
    if (p_ != end_ && IsDigit(*p_)) return Fail();
    return true;
}

// Decodes one escape, appends it to out and leaves the cursor just past it.
bool JsonScanner::ReadEscape(std::string& out) {
    // At the backslash.
    if (end_ - p_ < 2) return Fail();
    const char c = p_[1];
    p_ += 2;
    switch (c) {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case '/':
            out += '/';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return Fail();
    }
    const auto hex4 = [&](uint32_t& value) {
        if (end_ - p_ < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = HexValue(p_[i]);
            if (h < 0) return false;
            value = value * 16 + static_cast<uint32_t>(h);
        }
        p_ += 4;
        return true;
    };
    uint32_t code = 0;
    if (!hex4(code)) return Fail();
    // A low surrogate is valid only as the second half of a pair, which is consumed below, so one
    // met here stands alone.
    if (code >= 0xDC00 && code <= 0xDFFF) return Fail();
    if (code >= 0xD800 && code <= 0xDBFF) {
        uint32_t second = 0;
        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return Fail();
        p_ += 2;
        if (!hex4(second) || second < 0xDC00 || second > 0xDFFF) return Fail();
        code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
    }
    AppendUtf8(out, code);
    return true;
}

// Alternates between copying runs of unescaped bytes and decoding single escapes until the closing
// quote. On a fault out may hold the part read so far.
bool JsonScanner::ReadString(std::string& out) {
    SkipBlanks();
    if (!ok_ || p_ == end_ || *p_ != '"') return Fail();
    ++p_;
    out.clear();
    for (;;) {
        // A run of plain characters, copied at once.
        const char* run = p_;
        while (p_ != end_) {
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c >= 0x80) {
                const size_t length = Utf8Length(p_, end_);
                if (length == 0) return Fail();
                // Steps over the whole sequence, so the bytes stay part of the run and are copied
                // unchanged.
                p_ += length;
                continue;
            }
            if (c == '"' || c == '\\' || c < 0x20) break;
            ++p_;
        }
        out.append(run, static_cast<size_t>(p_ - run));
        // The text ended before a closing quote.
        if (p_ == end_) return Fail();
        const unsigned char c = static_cast<unsigned char>(*p_);
        if (c == '"') {
            ++p_;
            return true;
        }
        if (c < 0x20) return Fail();
        if (!ReadEscape(out)) return false;
    }
}

bool JsonScanner::Open(char open, char close) {
    SkipBlanks();
    if (!ok_ || p_ == end_ || *p_ != open || depth_ >= MaxDepth) return Fail();
    ++p_;
    ++depth_;
    SkipBlanks();
    if (p_ != end_ && *p_ == close) {
        ++p_;
        // An empty container is closed here, since the caller's loop will not call More, which
        // otherwise lowers the depth.
        --depth_;
        return false;
    }
    return true;
}

bool JsonScanner::More(char close) {
    SkipBlanks();
    if (!ok_ || p_ == end_) return Fail();
    if (*p_ == ',') {
        ++p_;
        // A comma only promises another element. In "[1,]" the fault appears when the caller tries
        // to read a value at the bracket.
        return true;
    }
    if (*p_ == close) {
        ++p_;
        --depth_;
        return false;
    }
    return Fail();
}

bool JsonScanner::Key(std::string_view& key) {
    if (!ReadString(key_)) return false;
    SkipBlanks();
    if (p_ == end_ || *p_ != ':') return Fail();
    ++p_;
    // The view points into key_, which a nested object's keys overwrite while this member's value
    // is read. JsonFields::Field tests matched_ before comparing names, so it does not look at the
    // view again once a member has matched.
    key = key_;
    return true;
}

// Recurses through nested containers, with Open's depth limit bounding the recursion.
bool JsonScanner::SkipValue() {
    SkipBlanks();
    if (!ok_ || p_ == end_) return Fail();
    switch (*p_) {
        case '{': {
            std::string_view key;
            for (bool more = Open('{', '}'); more; more = More('}')) {
                if (!Key(key) || !SkipValue()) return false;
            }
            // The loop ends both at the closing bracket and on a fault; ok_ tells them apart.
            return ok_;
        }
        case '[': {
            for (bool more = Open('[', ']'); more; more = More(']')) {
                if (!SkipValue()) return false;
            }
            return ok_;
        }
        case '"': {
            std::string ignored;
            return ReadString(ignored);
        }
        case 't':
            return Literal("true");
        case 'f':
            return Literal("false");
        case 'n':
            return Literal("null");
        default:
            return SkipNumber();
    }
}

}  // namespace platform
