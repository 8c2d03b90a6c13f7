#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "Image.h"
#include "Shape.h"
#include "platform/math/Color.h"

namespace demomedia {

// Fills shapes on an image with a colour or a gradient. Colours are straight alpha.
class Painter {
public:
    using Color = platform::Color;
    using Paint = std::function<Color(float x, float y)>;
    using Stops = std::vector<std::pair<float, Color>>;

    explicit Painter(Image& target) : image_(target) {}

    void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    void Fill(const Shape& shape, Color colour, float opacity = 1.0f);
    // Fills the shape and, behind it, an outline of the given width.
    void FillOutlined(const Shape& shape, Color fill, Color outline, float width);
    // Soft glow: the shape grown by radius with a falloff, for lights and highlights.
    void Glow(const Shape& shape, Color colour, float radius, float opacity = 1.0f);
    void FillAll(const Paint& paint);

    // "#rrggbb" or "#rrggbbaa".
    static Color Hex(std::string_view text);
    static Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
    // Lighter (amount > 0) or darker (amount < 0) version of a colour.
    static Color Shade(Color c, float amount);
    static Color Sample(const Stops& stops, float t);
    static Paint Solid(Color c);
    static Paint Linear(float x0, float y0, float x1, float y1, Stops stops);
    static Paint Radial(float cx, float cy, float radius, Stops stops);

private:
    Image& image_;
};

}  // namespace demomedia
