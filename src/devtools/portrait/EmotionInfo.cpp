/*
 * Turns a face-part sprite's name into fields and back, with the head shared through
 * PortraitNameHead.
 */
#include "devtools/portrait/EmotionInfo.h"

#include "devtools/portrait/PortraitNameParts.h"

const std::regex& EmotionInfo::pettern() {
    static const std::regex p(R"(([BC]?)(\d\d)_(\d\d)([AB])_(\d\d)_([EM])(0[123]))",
                              std::regex::optimize);
    return p;
}

std::optional<EmotionInfo> EmotionInfo::TryParse(std::string_view name) {
    using P = PortraitNameParts;
    std::cmatch m;
    if (!P::Search(pettern(), name, m)) return std::nullopt;
    EmotionInfo info;
    info.ReadHead(m);
    info.emotion = static_cast<int8_t>(P::Number(P::Group(m, 5)));
    // The pattern admits only E or M here, so whatever is not E is a mouth.
    info.partsKind = *m[6].first == 'E' ? PortraitPartsKind::Eye : PortraitPartsKind::Mouth;
    info.number = static_cast<int8_t>(P::Number(P::Group(m, 7)));
    return info;
}

EmotionInfo::EmotionInfo(std::string_view name)
    : EmotionInfo(ParsedOrThrow(TryParse(name), "not a face-part name: ", name)) {}

// Only the matched fields are written: "C05_01B_03_M02(Clone)" parses to face 3, mouth, frame 2,
// and the text ends in "_03_M02" without the mark.
std::string EmotionInfo::ToString() const {
    using P = PortraitNameParts;
    std::string s;
    AppendHead(s, true);
    s += '_';
    P::AppendD2(s, emotion);
    s += '_';
    s += partsKind == PortraitPartsKind::Eye ? 'E' : 'M';
    P::AppendD2(s, number);
    return s;
}
