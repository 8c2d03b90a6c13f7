/*
 * Rasterises shapes into an image by signed distance: a shape reports how far a point lies from
 * its edge, and the fills turn that into pixel coverage. Colours arrive as a Paint, a function
 * asked for the colour at a covered pixel centre, so solid fills and gradients share one path
 * through the main Fill. The gradient makers only work out a position t, which Sample turns into a
 * colour. Later fills blend over earlier ones, so callers paint from back to front.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace demomedia {

void Painter::Fill(const Shape& shape, const Paint& paint, float opacity) {
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.MinX())));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.MinY())));
    const int x1 = std::min(image_.Width() - 1, static_cast<int>(std::ceil(shape.MaxX())));
    const int y1 = std::min(image_.Height() - 1, static_cast<int>(std::ceil(shape.MaxY())));
    // Blocks of 8x8 pixels: when the distance at a block's centre is larger than the block's
    // half diagonal plus the edge ramp, the whole block is outside (skipped) or inside (covered).
    constexpr int kBlock = 8;
    // About 5.66 for the half diagonal plus one pixel for the ramp. The shortcut holds only while
    // Distance changes by at most one per pixel moved; a shape that breaks this would lose or gain
    // whole blocks.
    constexpr float kReach = kBlock * 0.70710678f + 1.0f;
    for (int by = y0; by <= y1; by += kBlock) {
        for (int bx = x0; bx <= x1; bx += kBlock) {
            const int ex = std::min(bx + kBlock - 1, x1), ey = std::min(by + kBlock - 1, y1);
            int state = 0;  // -1 inside, 1 outside, 0 mixed
            // Shapes that are not bounded stay at state 0, so each of their pixels is measured.
            if (shape.Bounded()) {
                const float d = shape.Distance(static_cast<float>(bx) + kBlock / 2.0f,
                                               static_cast<float>(by) + kBlock / 2.0f);
                if (d > kReach)
                    state = 1;
                else if (d < -kReach)
                    state = -1;
            }
            if (state == 1) continue;
            for (int y = by; y <= ey; ++y) {
                const float fy = static_cast<float>(y) + 0.5f;
                for (int x = bx; x <= ex; ++x) {
                    const float fx = static_cast<float>(x) + 0.5f;
                    float coverage = 1.0f;
                    if (state == 0) {
                        const float d = shape.Distance(fx, fy);
                        if (d >= 0.5f) continue;
                        // A ramp one pixel wide, centred on the edge: d = 0.2 gives coverage 0.3
                        // and d = -0.3 gives 0.8.
                        coverage = d <= -0.5f ? 1.0f : 0.5f - d;
                    }
                    image_.Blend(x, y, paint(fx, fy), coverage * opacity);
                }
            }
        }
    }
}

void Painter::Fill(const Shape& shape, Color colour, float opacity) {
    Fill(shape, Solid(colour), opacity);
}

void Painter::FillOutlined(const Shape& shape, Color fill, Color outline, float width) {
    Fill(shape.Grow(width), outline);
    Fill(shape, fill);
}

void Painter::Glow(const Shape& shape, Color colour, float radius, float opacity) {
    const Shape grown = shape.Grow(radius);
    const int x0 = std::max(0, static_cast<int>(std::floor(grown.MinX())));
    const int y0 = std::max(0, static_cast<int>(std::floor(grown.MinY())));
    const int x1 = std::min(image_.Width() - 1, static_cast<int>(std::ceil(grown.MaxX())));
    const int y1 = std::min(image_.Height() - 1, static_cast<int>(std::ceil(grown.MaxY())));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float d =
                shape.Distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (d >= radius) continue;
            // Only 0 < d < radius reaches the division, so a zero radius never divides. Halfway
            // out, t is 0.5 and the smoothstep keeps it; at a quarter of the radius 0.75 becomes
            // about 0.84.
            float t = d <= 0 ? 1.0f : 1.0f - d / radius;
            t = t * t * (3 - 2 * t);
            image_.Blend(x, y, colour, t * opacity);
        }
    }
}

void Painter::FillAll(const Paint& paint) {
    Fill(Shape::Box(0, 0, static_cast<float>(image_.Width()), static_cast<float>(image_.Height())),
         paint);
}

Painter::Color Painter::Hex(std::string_view text) {
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) {
        throw std::invalid_argument("colour must be #rrggbb: " + std::string(text));
    }
    auto byte = [&](size_t i) {
        return static_cast<uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16));
    };
    return Color::FromBytes(byte(0), byte(2), byte(4), text.size() == 8 ? byte(6) : 255);
}

Painter::Color Painter::Shade(Color c, float amount) {
    // Both targets take the alpha of c, so the blend leaves transparency unchanged.
    const Color target = amount >= 0 ? Color(1, 1, 1, c.a) : Color(0.05f, 0.03f, 0.08f, c.a);
    return Color::Lerp(c, target, std::abs(amount));
}

// Stops must be in ascending order. A t outside them clamps to an end colour; with stops at 0,
// 0.55 and 1, t = 0.775 mixes the last two half and half.
Painter::Color Painter::Sample(const Stops& stops, float t) {
    if (stops.empty()) return Color::Clear();
    if (t <= stops.front().first) return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            const float span = stops[i].first - stops[i - 1].first;
            const float u = span > 0 ? (t - stops[i - 1].first) / span : 1.0f;
            return Color::Lerp(stops[i - 1].second, stops[i].second, u);
        }
    }
    return stops.back().second;
}

Painter::Paint Painter::Solid(Color c) {
    return [c](float, float) { return c; };
}

Painter::Paint Painter::Linear(float x0, float y0, float x1, float y1, Stops stops) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    return [=](float x, float y) {
        // Projects the point onto the gradient line: from y 100 to y 300, y 150 gives 50 * 200 /
        // 40000 = 0.25. Equal end points have no direction and give t = 0.
        const float t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0.0f;
        return Sample(stops, t);
    };
}

Painter::Paint Painter::Radial(float cx, float cy, float radius, Stops stops) {
    return [=](float x, float y) {
        const float t = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / radius;
        return Sample(stops, t);
    };
}

}  // namespace demomedia
