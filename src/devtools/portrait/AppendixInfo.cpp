/*
 * Turns an appendix sprite's name into fields and back; the head shared with the other portrait
 * names is left to PortraitNameHead.
 */
#include "devtools/portrait/AppendixInfo.h"

#include "devtools/portrait/PortraitNameParts.h"

const std::regex& AppendixInfo::pettern() {
    // Groups 1 to 4 are the head, 5 is the part number, at most 99 and so within int8_t, and 6 is
    // the text after its underscore.
    static const std::regex p(R"(([BC]?)(\d\d)_(\d\d)([AB])-parts(\d\d)_(.+))",
                              std::regex::optimize);
    return p;
}

std::optional<AppendixInfo> AppendixInfo::TryParse(std::string_view spriteName) {
    using P = PortraitNameParts;
    std::cmatch m;
    if (!P::Search(pettern(), spriteName, m)) return std::nullopt;
    AppendixInfo info;
    info.ReadHead(m);
    info.appendixNo = static_cast<int8_t>(P::Number(P::Group(m, 5)));
    info.name = std::string(P::Group(m, 6));
    static constexpr std::string_view clone = "(Clone)";
    // Each search starts again from the front, so repeated marks go too; a name of nothing but the
    // mark ends up empty.
    for (size_t at; (at = info.name.find(clone)) != std::string::npos;)
        info.name.erase(at, clone.size());
    return info;
}

AppendixInfo::AppendixInfo(std::string_view spriteName)
    : AppendixInfo(ParsedOrThrow(TryParse(spriteName), "not an appendix name: ", spriteName)) {}

std::string AppendixInfo::ToString() const {
    using P = PortraitNameParts;
    std::string s;
    AppendHead(s, true);
    s += "-parts";
    P::AppendD2(s, appendixNo);
    s += '_';
    s += name;
    return s;
}
