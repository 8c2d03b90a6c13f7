#include "devtools/portrait/BodyInfo.h"

#include <stdexcept>

#include "devtools/portrait/PortraitNameParts.h"

const std::regex& BodyInfo::pattern() {
    static const std::regex p(R"(([bc]?)(\d\d)_(\d\d)([abc])(\d))", std::regex::optimize);
    return p;
}

std::optional<BodyInfo> BodyInfo::TryParse(std::string_view name) {
    std::cmatch m;
    if (!PortraitNameParts::Search(pattern(), name, m)) return std::nullopt;
    BodyInfo info;
    info.size = PortraitNameParts::SizeOf(PortraitNameParts::Group(m, 1));
    info.character =
        static_cast<PortraitCharacter>(PortraitNameParts::Number(PortraitNameParts::Group(m, 2)));
    info.costume = static_cast<int8_t>(PortraitNameParts::Number(PortraitNameParts::Group(m, 3)));
    const char d = *m[4].first;
    info.bodyDirection = d == 'a'   ? PortraitBodyDirection::Front
                         : d == 'b' ? PortraitBodyDirection::Side
                                    : PortraitBodyDirection::Back;
    info.handPose = static_cast<int8_t>(*m[5].first - '0');
    return info;
}

BodyInfo::BodyInfo(std::string_view name) {
    auto parsed = TryParse(name);
    if (!parsed) throw std::invalid_argument("not a body name: " + std::string(name));
    *this = *parsed;
}

std::string BodyInfo::ToString() const {
    std::string s = PortraitNameParts::SizeLetter(size, false);
    PortraitNameParts::AppendD2(s, Slot());
    s += '_';
    PortraitNameParts::AppendD2(s, costume);
    s += bodyDirection == PortraitBodyDirection::Front  ? 'a'
         : bodyDirection == PortraitBodyDirection::Side ? 'b'
                                                        : 'c';
    s += std::to_string(handPose);
    return s;
}
