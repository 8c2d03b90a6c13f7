#pragma once

#include <string>

#include "Image.h"
#include "MediaSpec.h"
#include "PortraitName.h"

namespace demomedia {

// Portrait bodies (upper-body figures with an empty face), their eye and mouth frames and extra
// parts. Every portrait sprite of a body shares one origin, the bottom centre of the body
// picture: drawn at the same position as the body, a face part whose pivot is given by
// `Placement` lands on the face. All sizes are 700 pixels high and keep the eyes at the same
// height, so a larger size is a closer view rather than a taller figure.
class PortraitArt {
public:
    static constexpr int kSmallWidth = 560;
    static constexpr int kHeight = 700;

    struct Sprite {
        Image image;
        // Top-left corner of the sprite inside the body picture, in pixels.
        int bodyX = 0, bodyY = 0;
        int bodyWidth = 0, bodyHeight = 0;
        // Normalised pivot over the sprite (origin bottom-left) that puts the body's origin on
        // the body's own origin.
        double PivotX() const;
        double PivotY() const;
    };

    static int BodyWidth(const PortraitName& name);
    static Image DrawBody(const MediaSpec::Character& character, const PortraitName& body);
    // frame 0 open, 1 half closed, 2 closed.
    static Sprite DrawEyes(const MediaSpec::Character& character, const PortraitName& face,
                           int faceNumber, int frame);
    // frame 0 closed, 1 half open, 2 open.
    static Sprite DrawMouth(const PortraitName& face, int faceNumber, int frame);
    static Sprite DrawPart(const MediaSpec::Character& character, const PortraitName& part);
};

}  // namespace demomedia
