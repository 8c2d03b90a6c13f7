/*
 * Converts between the common start of a portrait name and its fields, leaving the letter and
 * digit rules to PortraitNameParts.
 */
#include "devtools/portrait/PortraitNameHead.h"

#include "devtools/portrait/PortraitNameParts.h"

void PortraitNameHead::ReadHead(const std::cmatch& match) {
    using P = PortraitNameParts;
    size = P::SizeOf(P::Group(match, 1));
    character = static_cast<PortraitCharacter>(P::Number(P::Group(match, 2)));
    costume = static_cast<int8_t>(P::Number(P::Group(match, 3)));
    // Reads the character directly, so group 4 must have matched at least one character.
    const char d = *match[4].first;
    bodyDirection = d == 'a' || d == 'A'   ? PortraitBodyDirection::Front
                    : d == 'b' || d == 'B' ? PortraitBodyDirection::Side
                                           : PortraitBodyDirection::Back;
}

void PortraitNameHead::AppendHead(std::string& out, bool upper) const {
    using P = PortraitNameParts;
    out += P::SizeLetter(size, upper);
    P::AppendD2(out, Slot());
    out += '_';
    P::AppendD2(out, costume);
    if (upper) {
        // Side and Back both become B here, so an upper-case name read back through ReadHead gives
        // Side for either; only the lower-case form keeps all three facings apart.
        out += bodyDirection == PortraitBodyDirection::Front ? 'A' : 'B';
    } else {
        out += bodyDirection == PortraitBodyDirection::Front  ? 'a'
               : bodyDirection == PortraitBodyDirection::Side ? 'b'
                                                              : 'c';
    }
}
