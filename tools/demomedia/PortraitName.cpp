/*
 * Splits portrait names into their fields with regular expressions and builds the names of the
 * matching face, eye and mouth sprites. Both parsers share Match for the common front part, then
 * read their own groups from the same match result.
 */
#include "PortraitName.h"

#include <cstdio>
#include <regex>

namespace demomedia {
namespace {

// Body and part names begin alike: size letter, person, costume and pose.
PortraitName Match(const std::string& name, const std::regex& pattern, std::smatch& m) {
    // Groups 1 to 4 must keep this order in both patterns. The matches in m point into name, which
    // has to outlive them.
    PortraitName n;
    if (!std::regex_match(name, m, pattern)) return n;
    n.valid = true;
    n.size = m[1];
    n.personId = std::stoi(m[2]);
    n.costume = m[3];
    n.pose = m[4].str()[0];
    return n;
}

}  // namespace

// For example, "B03_01A2" is size B, person 3, costume "01", pose A and arm 2.
PortraitName PortraitName::ParseBody(const std::string& name) {
    static const std::regex pattern("^([BC]?)(\\d\\d)_(\\d\\d)([ABC])(\\d)$");
    std::smatch m;
    PortraitName n = Match(name, pattern, m);
    if (!n.valid) return n;
    n.arm = std::stoi(m[5]);
    return n;
}

PortraitName PortraitName::ParsePart(const std::string& name) {
    static const std::regex pattern("^([BC]?)(\\d\\d)_(\\d\\d)([AB])-parts(\\d\\d)_(.+)$");
    std::smatch m;
    PortraitName n = Match(name, pattern, m);
    if (!n.valid) return n;
    n.partNumber = std::stoi(m[5]);
    n.partLabel = m[6];
    return n;
}

std::string PortraitName::FaceBase() const {
    // The costume is fixed at 01, so all costumes share one set of faces.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02d_01%c", size.c_str(), personId, pose);
    return buf;
}

std::string PortraitName::FaceName(int face) const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "_%02d", face);
    return FaceBase() + buf;
}

std::string PortraitName::EyeName(int face, int frame) const {
    char buf[16];
    // Frames count from 0 but names from 1.
    std::snprintf(buf, sizeof buf, "_E%02d", frame + 1);
    return FaceName(face) + buf;
}

std::string PortraitName::MouthName(int face, int frame) const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "_M%02d", frame + 1);
    return FaceName(face) + buf;
}

double PortraitName::Scale() const {
    if (size == "B") return 1.3;
    if (size == "C") return 1.65;
    return 1.0;
}

}  // namespace demomedia
