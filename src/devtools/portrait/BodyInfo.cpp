/*
 * Turns a body's asset name into fields and back, with the head shared through PortraitNameHead.
 */
#include "devtools/portrait/BodyInfo.h"

#include "devtools/portrait/PortraitNameParts.h"

const std::regex& BodyInfo::pattern() {
    static const std::regex p(R"(([bc]?)(\d\d)_(\d\d)([abc])(\d))", std::regex::optimize);
    return p;
}

std::optional<BodyInfo> BodyInfo::TryParse(std::string_view name) {
    std::cmatch m;
    if (!PortraitNameParts::Search(pattern(), name, m)) return std::nullopt;
    BodyInfo info;
    info.ReadHead(m);
    // Group 5 is exactly one digit, so the subtraction is enough: "c01_02a1" gives hand pose 1.
    info.handPose = static_cast<int8_t>(*m[5].first - '0');
    return info;
}

BodyInfo::BodyInfo(std::string_view name)
    : BodyInfo(ParsedOrThrow(TryParse(name), "not a body name: ", name)) {}

std::string BodyInfo::ToString() const {
    std::string s;
    AppendHead(s, false);
    s += std::to_string(handPose);
    return s;
}
