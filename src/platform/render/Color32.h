#pragma once

#include <cmath>
#include <cstdint>

#include "platform/math/Color.h"

namespace platform {

// A colour with 8 bits per channel, as vertices carry it.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}

    // Channels clamped to 0..1, scaled to 255 and rounded to the nearest integer, halves to even.
    static Color32 From(const Color& c) {
        return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    static constexpr Color32 White() { return {255, 255, 255, 255}; }

    constexpr bool operator==(const Color32&) const = default;

    static uint8_t Channel(float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<uint8_t>(std::nearbyint(v * 255.0f));
    }
};

}  // namespace platform
