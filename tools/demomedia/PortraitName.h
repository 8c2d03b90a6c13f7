#pragma once

#include <string>

namespace demomedia {

// The parts of a portrait body or extra-part name, e.g. "B03_12A2": size "B", character 3,
// costume "12", pose 'A', arm 2; extra parts are "B03_12A-parts01_NAME". Faces are shared by
// every costume and arm of a size and pose, so their names carry costume "01" and no arm.
class PortraitName {
public:
    bool valid = false;
    std::string size;  // "", "B" or "C"
    int personId = -1;
    std::string costume;
    char pose = 'A';
    int arm = 1;
    int partNumber = 0;
    std::string partLabel;

    static PortraitName ParseBody(const std::string& name);
    static PortraitName ParsePart(const std::string& name);

    // Size, character and pose: "B03_01A".
    std::string FaceBase() const;
    // "B03_01A_05".
    std::string FaceName(int face) const;
    // frame 0..2: "B03_01A_05_E01" .. "_E03", and "_M01" .. "_M03".
    std::string EyeName(int face, int frame) const;
    std::string MouthName(int face, int frame) const;
    // Scale of this size against the small portrait.
    double Scale() const;
};

}  // namespace demomedia
