#include "devtools/portrait/EmotionInfo.h"

#include <stdexcept>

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
    info.size = P::SizeOf(P::Group(m, 1));
    info.character = static_cast<PortraitCharacter>(P::Number(P::Group(m, 2)));
    info.costume = static_cast<int8_t>(P::Number(P::Group(m, 3)));
    info.bodyDirection =
        *m[4].first == 'A' ? PortraitBodyDirection::Front : PortraitBodyDirection::Side;
    info.emotion = static_cast<int8_t>(P::Number(P::Group(m, 5)));
    info.partsKind = *m[6].first == 'E' ? PortraitPartsKind::Eye : PortraitPartsKind::Mouth;
    info.number = static_cast<int8_t>(P::Number(P::Group(m, 7)));
    return info;
}

EmotionInfo::EmotionInfo(std::string_view name) {
    auto parsed = TryParse(name);
    if (!parsed) throw std::invalid_argument("not a face-part name: " + std::string(name));
    *this = *parsed;
}

std::string EmotionInfo::ToString() const {
    using P = PortraitNameParts;
    std::string s = P::SizeLetter(size, true);
    P::AppendD2(s, Slot());
    s += '_';
    P::AppendD2(s, costume);
    s += bodyDirection == PortraitBodyDirection::Front ? 'A' : 'B';
    s += '_';
    P::AppendD2(s, emotion);
    s += '_';
    s += partsKind == PortraitPartsKind::Eye ? 'E' : 'M';
    P::AppendD2(s, number);
    return s;
}
