#pragma once

#include <string>
#include <string_view>

// How a portrait body name is read: the first place in the name where it has the form
// "([BCD]?)(\d\d)_\d\d([ABC])(\d)" (size letter, character number, two digits, pose letter,
// arm digit; "B03_12A2" is size B, character 03, pose A, arm 2). The names of its face parts
// are built from those groups. Matching needs no allocation, since portraits ask every time
// they change a face.
class BodyPattern {
public:
    struct Groups {
        bool matched = false;
        std::string_view size;    // "", "B", "C" or "D"
        std::string_view person;  // two digits
        std::string_view pose;    // "A", "B" or "C"
        std::string_view arm;     // one digit
    };

    // The groups of the first match (views into bodyName); all empty when there is none.
    static Groups Match(std::string_view bodyName);

    // The character number; 99 when the name has none.
    static int PersonID(std::string_view bodyName);
    // A 1, B 2, C 3; 0 when the name has no pose.
    static int PoseID(std::string_view bodyName);
    // No size letter 1 (also when the name does not match), B 2, C 3, D 4.
    static int SizeID(std::string_view bodyName);
    // The arm variant; 99 when the name has none.
    static int ArmID(std::string_view bodyName);

    // Size + character + "_01" + pose + "_" + face number with at least two digits
    // ("B03_01A_05" for B03_12A2 and face 5).
    static std::string FaceName(std::string_view bodyName, int faceID);
    // The face name + "_E" or "_M" + the part number plus 1 with at least two digits.
    static std::string EyeName(std::string_view bodyName, int faceID, int eyeID);
    static std::string MouthName(std::string_view bodyName, int faceID, int mouthID);
    // Character number with at least two digits, "_", voice number with at least four
    // ("03_0045").
    static std::string VoiceName(int personID, int voiceID);
};
