#pragma once

#include <string>

#include "Image.h"
#include "MediaSpec.h"

namespace demomedia {

// The gallery's pictures: plates that stand for stills the demo does not draw (a calm gradient
// in a colour of their own with their lines centred: a title and a number) and thumbnails, either
// a still drawn small or a small plate.
class GalleryArt {
public:
    static constexpr int kThumbWidth = 256;
    static constexpr int kThumbHeight = 144;

    static Image Draw(const MediaSpec::Picture& pic, const MediaSpec& spec,
                      const std::string& font);
    static Image DrawPlate(const MediaSpec::Picture& pic, const std::string& font, int width,
                           int height);
};

}  // namespace demomedia
