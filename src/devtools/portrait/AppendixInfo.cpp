#include "devtools/portrait/AppendixInfo.h"

#include <stdexcept>

#include "devtools/portrait/PortraitNameParts.h"

const std::regex& AppendixInfo::pettern() {
    static const std::regex p(R"(([BC]?)(\d\d)_(\d\d)([AB])-parts(\d\d)_(.+))",
                              std::regex::optimize);
    return p;
}

std::optional<AppendixInfo> AppendixInfo::TryParse(std::string_view spriteName) {
    using P = PortraitNameParts;
    std::cmatch m;
    if (!P::Search(pettern(), spriteName, m)) return std::nullopt;
    AppendixInfo info;
    info.size = P::SizeOf(P::Group(m, 1));
    info.character = static_cast<PortraitCharacter>(P::Number(P::Group(m, 2)));
    info.costume = static_cast<int8_t>(P::Number(P::Group(m, 3)));
    info.bodyDirection =
        *m[4].first == 'A' ? PortraitBodyDirection::Front : PortraitBodyDirection::Side;
    info.appendixNo = static_cast<int8_t>(P::Number(P::Group(m, 5)));
    info.name = std::string(P::Group(m, 6));
    static constexpr std::string_view clone = "(Clone)";
    for (size_t at; (at = info.name.find(clone)) != std::string::npos;)
        info.name.erase(at, clone.size());
    return info;
}

AppendixInfo::AppendixInfo(std::string_view spriteName) {
    auto parsed = TryParse(spriteName);
    if (!parsed) throw std::invalid_argument("not an appendix name: " + std::string(spriteName));
    *this = std::move(*parsed);
}

std::string AppendixInfo::ToString() const {
    using P = PortraitNameParts;
    std::string s = P::SizeLetter(size, true);
    P::AppendD2(s, Slot());
    s += '_';
    P::AppendD2(s, costume);
    s += bodyDirection == PortraitBodyDirection::Front ? 'A' : 'B';
    s += "-parts";
    P::AppendD2(s, appendixNo);
    s += '_';
    s += name;
    return s;
}
