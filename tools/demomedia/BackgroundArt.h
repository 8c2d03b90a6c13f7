#pragma once

#include <string>

#include "Image.h"
#include "MediaSpec.h"
#include "Painter.h"
#include "Rng.h"
#include "TextPainter.h"

namespace demomedia {

// Placeholder backgrounds and text pictures (1280x720, opaque), made of gradients and simple
// shapes, each with a small label that names the asset. The sky, stars and hills are shared
// with the stills and the movies.
class BackgroundArt {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    static Image Draw(const MediaSpec::Picture& picture, const std::string& font);
    static Image DrawTextPicture(const MediaSpec::Picture& picture, const std::string& font);

    // Sky colours from top to the horizon for "day", "evening" or "night".
    static Painter::Stops SkyStops(const std::string& time);
    static Painter::Paint SkyPaint(const std::string& time, float top, float horizon);
    static void Stars(Image& image, Rng& rng, int count, float maxY, float twinkle = 0);
    static void Moon(Image& image, float x, float y, float r);
    static void Sun(Image& image, float x, float y, float r, Painter::Color colour);
    static void Cloud(Image& image, Rng& rng, float x, float y, float size, float opacity);
    // A band of rolling hills: the region below a smooth random line around baseY.
    static Shape Hills(Rng& rng, float width, float baseY, float amplitude, float bottom);
    // Treeline or bushes: overlapping circles along a line.
    static void Treeline(Image& image, Rng& rng, float y, float size, Painter::Color colour);
    static void Tree(Image& image, float x, float groundY, float size, Painter::Color leaves,
                     Painter::Color trunk);

private:
    static void Sky(Image& image, const std::string& time, Rng& rng);
    static void Classroom(Image& image, const std::string& time, Rng& rng, const std::string& font);
    static void Street(Image& image, const std::string& time, Rng& rng);
    static void Park(Image& image, const std::string& time, Rng& rng);
    static void Room(Image& image, const std::string& time, Rng& rng);
    static void Seaside(Image& image, const std::string& time, Rng& rng);
};

}  // namespace demomedia
