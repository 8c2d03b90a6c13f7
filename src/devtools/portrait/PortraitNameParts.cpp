/*
 * Holds the letter, number and regex helpers from which portrait names are read and written.
 */
#include "devtools/portrait/PortraitNameParts.h"

PortraitSize PortraitNameParts::SizeOf(std::string_view letter) {
    if (letter == "b" || letter == "B") return PortraitSize::Medium;
    if (letter == "c" || letter == "C") return PortraitSize::Large;
    // Any other text, the empty string included, counts as Small, which matches the empty letter
    // SizeLetter writes for it.
    return PortraitSize::Small;
}

const char* PortraitNameParts::SizeLetter(PortraitSize size, bool upper) {
    switch (size) {
        case PortraitSize::Large:
            return upper ? "C" : "c";
        case PortraitSize::Medium:
            return upper ? "B" : "b";
        case PortraitSize::Small:
            break;
    }
    return "";
}

// Does not check its input, so the pattern must have admitted digits only; "07" gives 0, then 7,
// and empty text gives 0.
int PortraitNameParts::Number(std::string_view digits) {
    int n = 0;
    for (char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

void PortraitNameParts::AppendD2(std::string& out, int value) {
    // The sign goes first so that padding applies to the digits alone: -5 becomes "-05".
    if (value < 0) {
        out += '-';
        value = -value;
    }
    if (value < 10) out += '0';
    out += std::to_string(value);
}

// The match keeps pointers into name, so the characters behind it must outlive every use of match
// and of the views Group returns.
bool PortraitNameParts::Search(const std::regex& pattern, std::string_view name,
                               std::cmatch& match) {
    return std::regex_search(name.data(), name.data() + name.size(), match, pattern);
}

std::string_view PortraitNameParts::Group(const std::cmatch& match, size_t i) {
    return std::string_view(match[i].first, static_cast<size_t>(match[i].length()));
}
