#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A forward reader over JSON text that hands values straight to typed fields, with no tree in
// between: the fast path of JsonFields::FromText. It accepts no more than the tree parser does
// (strict RFC 8259, strings checked as UTF-8) and gives up at anything it does not take: a
// float, an integer beyond 64 bits, a byte-order mark, nesting deeper than MaxDepth. Once a read
// fails, Ok() stays false and every later read fails too; the caller then reads the text the slow
// way, which decides what the text holds and words any error.
class JsonScanner {
public:
    static constexpr int MaxDepth = 256;

    explicit JsonScanner(std::string_view text)
        : p_(text.data()), end_(text.data() + text.size()) {}

    bool Ok() const { return ok_; }
    // Only blanks are left.
    bool AtEnd();

    bool ReadBool(bool& value);
    // An integer token (no fraction or exponent) that fits 64 bits: its sign and magnitude, at
    // most 2^63 when negative.
    bool ReadInteger(bool& negative, uint64_t& magnitude);
    bool ReadString(std::string& out);
    // Any value, checked as thoroughly as the others.
    bool SkipValue();

    // Enters an object or an array: true when a first member or element follows, false when it
    // is empty (the bracket is taken) or on a fault (Ok() false).
    bool Open(char open, char close);
    // After a member or an element: true when another follows, false at the closing bracket
    // (taken) or on a fault.
    bool More(char close);
    // A member's name and its colon. The view lasts until the next Key.
    bool Key(std::string_view& key);

private:
    void SkipBlanks();
    bool Fail() { return ok_ = false; }
    bool Literal(std::string_view word);
    bool SkipNumber();
    bool ReadEscape(std::string& out);

    const char* p_;
    const char* end_;
    bool ok_ = true;
    int depth_ = 0;
    std::string key_;
};

}  // namespace platform
