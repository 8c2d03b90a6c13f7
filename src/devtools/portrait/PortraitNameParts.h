#pragma once

#include <regex>
#include <string>
#include <string_view>

#include "devtools/portrait/PortraitKinds.h"

// The letters and numbers of the portrait names that the body, face and appendix records share
// (lower case in body names, upper case in face and appendix sprite names).
class PortraitNameParts {
public:
    // "" Small, "b"/"B" Medium, "c"/"C" Large.
    static PortraitSize SizeOf(std::string_view letter);
    static const char* SizeLetter(PortraitSize size, bool upper);
    // Two (or one) decimal digits.
    static int Number(std::string_view digits);
    // Formats value with at least two digits ("{0:D2}").
    static void AppendD2(std::string& out, int value);
    // Searches pattern anywhere in name; false when it does not occur.
    static bool Search(const std::regex& pattern, std::string_view name, std::cmatch& match);
    static std::string_view Group(const std::cmatch& match, size_t i);
};
