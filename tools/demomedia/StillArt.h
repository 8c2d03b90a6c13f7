#pragma once

#include <string>

#include "Image.h"
#include "MediaSpec.h"

namespace demomedia {

// Event stills ("cg_...", 1280x720, opaque) and close-up items ("cut_...", 640x480 with a
// transparent surround), each labelled with its asset name.
class StillArt {
public:
    static constexpr int kItemWidth = 640;
    static constexpr int kItemHeight = 480;

    static Image DrawStill(const MediaSpec::Picture& still);
    static Image DrawItem(const MediaSpec::Picture& item);

    // A standing or sitting figure seen from afar, as a flat silhouette.
    static void Figure(Image& image, float x, float groundY, float height, platform::Color colour,
                       bool longHair);
};

}  // namespace demomedia
