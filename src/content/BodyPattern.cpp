/*
 * Scans a portrait's body name by hand for its size, character, pose and arm groups and turns them
 * into numbers or face-part names. Match does the scanning; the queries that take a body name run
 * it afresh and keep nothing between calls. EyeName and MouthName extend the result of FaceName,
 * while VoiceName formats its two numbers without any matching.
 */
#include "content/BodyPattern.h"

#include "platform/core/Format.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "\d\d_\d\d[ABC]\d" at pos.
bool CoreAt(std::string_view s, size_t pos) {
    // The form is seven characters long, so this one test covers every index below. Match may pass
    // pos equal to the size, when a size letter ends the name.
    if (pos + 7 > s.size()) return false;
    return IsDigit(s[pos]) && IsDigit(s[pos + 1]) && s[pos + 2] == '_' && IsDigit(s[pos + 3]) &&
           IsDigit(s[pos + 4]) && (s[pos + 5] == 'A' || s[pos + 5] == 'B' || s[pos + 5] == 'C') &&
           IsDigit(s[pos + 6]);
}

// Needs at least two characters, both digits; PersonID calls it only after a match has ensured
// that.
int TwoDigits(std::string_view d) {
    return (d[0] - '0') * 10 + (d[1] - '0');
}

}  // namespace

BodyPattern::Groups BodyPattern::Match(std::string_view s) {
    // Leftmost match first; at one start the optional size letter is tried before its absence,
    // as a regular expression engine would.
    for (size_t i = 0; i < s.size(); ++i) {
        size_t core = std::string_view::npos;
        if ((s[i] == 'B' || s[i] == 'C' || s[i] == 'D') && CoreAt(s, i + 1)) {
            core = i + 1;
        } else if (CoreAt(s, i)) {
            core = i;
        }
        if (core == std::string_view::npos) continue;
        Groups g;
        g.matched = true;
        // Empty when core equals i. In "B03_12A2", i is 0 and core 1, giving "B"; in "A03_12A2"
        // the scan fails at 0 and matches at 1 without a size.
        g.size = s.substr(i, core - i);
        g.person = s.substr(core, 2);
        g.pose = s.substr(core + 5, 1);
        g.arm = s.substr(core + 6, 1);
        return g;
    }
    return {};
}

int BodyPattern::PersonID(std::string_view bodyName) {
    const Groups g = Match(bodyName);
    return g.matched ? TwoDigits(g.person) : 99;
}

int BodyPattern::PoseID(std::string_view bodyName) {
    const Groups g = Match(bodyName);
    if (g.pose == "A") return 1;
    if (g.pose == "B") return 2;
    if (g.pose == "C") return 3;
    return 0;
}

int BodyPattern::SizeID(std::string_view bodyName) {
    const Groups g = Match(bodyName);
    if (g.size.empty()) return 1;
    if (g.size == "B") return 2;
    if (g.size == "C") return 3;
    if (g.size == "D") return 4;
    return 0;
}

int BodyPattern::ArmID(std::string_view bodyName) {
    const Groups g = Match(bodyName);
    // The test of matched must come first: without a match arm is empty and has no character 0.
    return g.matched ? g.arm[0] - '0' : 99;
}

std::string BodyPattern::FaceName(std::string_view bodyName, int faceID) {
    const Groups g = Match(bodyName);
    // Without a match the three groups are empty, so face 5 gives "_01_05".
    return platform::Format::Apply("{0}{1}_01{2}_{3:D2}", g.size, g.person, g.pose, faceID);
}

std::string BodyPattern::EyeName(std::string_view bodyName, int faceID, int eyeID) {
    return platform::Format::Apply("{0}_E{1:D2}", FaceName(bodyName, faceID), eyeID + 1);
}

std::string BodyPattern::MouthName(std::string_view bodyName, int faceID, int mouthID) {
    return platform::Format::Apply("{0}_M{1:D2}", FaceName(bodyName, faceID), mouthID + 1);
}

std::string BodyPattern::VoiceName(int personID, int voiceID) {
    return platform::Format::Apply("{0:D2}_{1:D4}", personID, voiceID);
}
