/*
 * Draws gallery pictures either as plates, a gradient with up to two centred lines, or as stills
 * reduced to thumbnail size. Draw chooses between them from the picture's scene and the still it
 * refers to; DrawPlate does the painting for both plate sizes, taking its colours from Hue.
 */
#include "GalleryArt.h"

#include <cmath>

#include "BackgroundArt.h"
#include "Painter.h"
#include "Rng.h"
#include "StillArt.h"
#include "TextPainter.h"

namespace demomedia {

namespace {
using Color = Painter::Color;

// A soft colour from the name: the same name gives the same plate.
Color Hue(const std::string& name, float lightness) {
    // h is a place on a colour wheel of six parts, and x is the strength of the secondary channel
    // there. For h = 1.5, x is 0.5, so red is 0.5 and green 1; at lightness 0.55 the mix gives
    // about 0.43, 0.55 and 0.30.
    Rng rng(Rng::Hash(name.c_str(), 29));
    const float h = static_cast<float>(rng.Unit()) * 6.0f;
    const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0:
            r = 1, g = x;
            break;
        case 1:
            r = x, g = 1;
            break;
        case 2:
            g = 1, b = x;
            break;
        case 3:
            g = x, b = 1;
            break;
        case 4:
            r = x, b = 1;
            break;
        default:
            r = 1, b = x;
            break;
    }
    const float s = 0.45f;
    auto mix = [&](float c) { return lightness * (1.0f - s + s * c); };
    return Color(mix(r), mix(g), mix(b), 1.0f);
}
}  // namespace

Image GalleryArt::DrawPlate(const MediaSpec::Picture& pic, const std::string& font, int width,
                            int height) {
    Image img(width, height, Color::Black());
    Painter p(img);
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    p.FillAll(Painter::Linear(0, 0, 0, h, {{0, Hue(pic.name, 0.55f)}, {1, Hue(pic.name, 0.18f)}}));
    // Measures are given for a height of 720. At 144 the unit is 0.2, so the title is 11 high and
    // the number 30; the minimums keep smaller plates from losing their text or rule.
    const float unit = h / 720.0f;
    const Color ink(1, 1, 1, 0.92f);
    p.Fill(Shape::Rect(w * 0.2f, h * 0.5f + 4 * unit, w * 0.6f, std::max(1.0f, 3 * unit)), ink,
           0.5f);
    if (!pic.lines.empty()) {
        TextPainter(font, std::max(10, static_cast<int>(56 * unit)))
            .DrawCentred(img, pic.lines[0], w / 2, h * 0.5f - 20 * unit, ink, 4 * unit);
    }
    if (pic.lines.size() > 1) {
        TextPainter(font, std::max(14, static_cast<int>(150 * unit)))
            .DrawCentred(img, pic.lines[1], w / 2, h * 0.5f + 170 * unit, ink, 8 * unit);
    }
    return img;
}

Image GalleryArt::Draw(const MediaSpec::Picture& pic, const MediaSpec& spec,
                       const std::string& font) {
    // A full-size plate wins over a still reference. A reference that matches no still falls
    // through to the small plate at the end.
    if (pic.scene == "plate")
        return DrawPlate(pic, font, BackgroundArt::kWidth, BackgroundArt::kHeight);
    if (!pic.of.empty()) {
        for (const auto& still : spec.stills) {
            if (still.name != pic.of) continue;
            // 1280x720 by five is the thumbnail's 256x144.
            return StillArt::DrawStill(still).Downsample(BackgroundArt::kWidth / kThumbWidth);
        }
    }
    return DrawPlate(pic, font, kThumbWidth, kThumbHeight);
}

}  // namespace demomedia
