/*
 * Builds text from a pattern and a list of arguments. ApplyList copies plain characters, undoubles
 * braces and cuts each placeholder into an index and a specifier. Render then turns the chosen
 * argument into text by that specifier; text and bool arguments ignore it.
 */
#include "platform/core/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

std::string Format::Arg::Render(std::string_view spec) const {
    if (!isInteger_ && !isReal_) return text_;
    // Clearing bit 0x20 makes an ASCII letter upper case, so "d2" works like "D2".
    const char kind = spec.empty() ? '\0' : static_cast<char>(spec[0] & ~0x20);
    // -1 means that no count was given; D then uses 1 digit, F and N use 2 decimals.
    int digits = spec.size() > 1 ? std::atoi(std::string(spec.substr(1)).c_str()) : -1;
    if (digits > 40) digits = 40;
    char buf[64];
    if (kind == 'D' && isInteger_) {
        const long long mag = integer_ < 0 ? -integer_ : integer_;
        std::snprintf(buf, sizeof buf, "%s%0*lld", integer_ < 0 ? "-" : "", digits < 0 ? 1 : digits,
                      mag);
        return buf;
    }
    const double value = isInteger_ ? static_cast<double>(integer_) : real_;
    if (kind == 'F') {
        std::snprintf(buf, sizeof buf, "%.*f", digits < 0 ? 2 : digits, value);
        return buf;
    }
    if (kind == 'N') {
        std::snprintf(buf, sizeof buf, "%.*f", digits < 0 ? 2 : digits, std::fabs(value));
        std::string plain = buf;
        const size_t dot = plain.find('.');
        std::string whole = plain.substr(0, dot);
        std::string grouped;
        // A comma goes in where the digits left are a multiple of three: "1234567" gets them at i
        // = 1 and i = 4, giving "1,234,567". The sign was taken off first, as it would be counted
        // as a digit.
        for (size_t i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
            grouped += whole[i];
        }
        if (dot != std::string::npos) grouped += plain.substr(dot);
        return (value < 0 ? "-" : "") + grouped;
    }
    if (isInteger_) return std::to_string(integer_);
    // Shortest text that reads back as the same float, as the game's runtime prints numbers.
    for (int precision = 1; precision <= 17; ++precision) {
        // For 0.1f the first try, "0.1", already matches once narrowed to float.
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value ||
            static_cast<float>(std::strtod(buf, nullptr)) == static_cast<float>(value)) {
            break;
        }
    }
    return buf;
}

std::string Format::ApplyList(std::string_view pattern, const Arg* args, size_t count) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        const size_t close = pattern.find('}', i);
        // Without a closing brace the rest of the pattern is copied as it stands.
        if (close == std::string_view::npos) {
            out.append(pattern.substr(i));
            break;
        }
        std::string_view inner = pattern.substr(i + 1, close - i - 1);
        std::string_view spec;
        // "ss{0:D2}" with 7 splits into index "0" and specifier "D2" and gives "ss07".
        if (const size_t colon = inner.find(':'); colon != std::string_view::npos) {
            spec = inner.substr(colon + 1);
            inner = inner.substr(0, colon);
        }
        const size_t index = static_cast<size_t>(std::atoi(std::string(inner).c_str()));
        // An index past the arguments, or a negative one, which wraps to a huge size_t, adds
        // nothing.
        if (index < count) out += args[index].Render(spec);
        i = close;
    }
    return out;
}

}  // namespace platform
