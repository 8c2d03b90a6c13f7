/*
 * Evaluate uses the enum value as an index into a constant table of plain functions and calls the
 * one it finds, so nothing is stored between calls. The in-out entries join two halves at t = 0.5,
 * and the bounce entries share one helper, mirrored for the inward direction.
 */
#include "motion/EasingCurves.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "motion/EasingAnimBase.h"
#include "platform/math/Mathf.h"

namespace {
constexpr float kPi = platform::Mathf::PI;
constexpr float kHalfPi = EasingAnimBase::HALF_PI;
constexpr float kDoublePi = EasingAnimBase::DOUBLE_PI;
constexpr float kBack = 1.70154f;
constexpr float kBackInOut = 2.594849f;

float Sq(float x) {
    return x * x;
}
float Cube(float x) {
    return x * x * x;
}
float Pow4(float x) {
    return Sq(Sq(x));
}
float Pow5(float x) {
    return Pow4(x) * x;
}
float Exp2(float x) {
    return std::exp2(x);
}

// Four parabolas of the same steepness, each shifted so that neighbours meet at 1. The last one
// peaks at t = 1, where 7.5625 * (0.125 / 2.75)² + 0.984375 = 1.
float Bounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) return 7.5625f * Sq(t - 1.5f / 2.75f) + 0.75f;
    if (t < 2.5f / 2.75f) return 7.5625f * Sq(t - 2.25f / 2.75f) + 0.9375f;
    return 7.5625f * Sq(t - 2.625f / 2.75f) + 0.984375f;
}

using Fn = float (*)(float);

// Indexed by EasingCurve.
constexpr std::array<Fn, EasingCurveCount> kCurves{{
    [](float t) { return t; },
    [](float t) { return t * t; },
    [](float t) { return 1.0f - Sq(t - 1.0f); },
    [](float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * Sq(t - 1.0f); },
    [](float t) { return Cube(t); },
    [](float t) { return Cube(t - 1.0f) + 1.0f; },
    [](float t) { return t < 0.5f ? 4.0f * Cube(t) : 4.0f * Cube(t - 1.0f) + 1.0f; },
    [](float t) { return Pow4(t); },
    [](float t) { return 1.0f - Pow4(t - 1.0f); },
    [](float t) { return t < 0.5f ? 8.0f * Pow4(t) : 1.0f - 8.0f * Pow4(t - 1.0f); },
    [](float t) { return Pow5(t); },
    [](float t) { return Pow5(t - 1.0f) + 1.0f; },
    [](float t) { return t < 0.5f ? 16.0f * Pow5(t) : 16.0f * Pow5(t - 1.0f) + 1.0f; },
    [](float t) { return 1.0f - std::cos(t * kHalfPi); },
    [](float t) { return std::sin(t * kHalfPi); },
    [](float t) { return (1.0f - std::cos(t * kPi)) / 2.0f; },
    [](float t) { return Exp2(10.0f * (t - 1.0f)); },
    [](float t) { return 1.0f - Exp2(-10.0f * t); },
    [](float t) {
        // a runs from -10 to 10 and is 0 in the middle, where both halves give 0.5. At t = 0.25 it
        // is -5, so the result is 2^-6.
        const float a = 10.0f * (2.0f * t - 1.0f);
        return t < 0.5f ? Exp2(a - 1.0f) : 1.0f - Exp2(-1.0f - a);
    },
    [](float t) { return 1.0f - std::sqrt(1.0f - t * t); },
    [](float t) { return std::sqrt(1.0f - Sq(t - 1.0f)); },
    [](float t) {
        // Doubling t inside the square gives the factor 4. Both roots reach 0 at t = 0.5, so the
        // halves meet at 0.5.
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - 4.0f * Sq(t - 1.0f)) + 1.0f) / 2.0f;
    },
    [](float t) {
        // Without this test t = 0 would give 2^-10 * sin(210 degrees), about -0.0005, and the
        // motion would not begin exactly at its start value.
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        return Exp2(10.0f * (t - 1.0f)) * std::sin((t - 1.0f - 0.075f) * -kDoublePi / 0.3f);
    },
    [](float t) {
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        // The phase is a quarter of the period, so the sine begins at -1 and cancels the added 1
        // at t = 0. The power then shrinks the swing around 1.
        return Exp2(-10.0f * t) * std::sin((t - 0.075f) * kDoublePi / 0.3f) + 1.0f;
    },
    [](float t) {
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        // u is negative in the first half and positive in the second. At u = 0 the sine is -1, and
        // both branches come to 0.5.
        const float u = 2.0f * t - 1.0f;
        const float w = (u - 0.1125f) * kDoublePi / 0.45f;
        return u < 0.0f ? -0.5f * Exp2(10.0f * u) * std::sin(w)
                        : 0.5f * Exp2(-10.0f * u) * std::sin(w) + 1.0f;
    },
    [](float t) { return t * t * ((t - 1.0f) * kBack + t); },
    [](float t) {
        const float u = t - 1.0f;
        // This passes 1 before settling: at t = 0.5, u is -0.5 and the result is 0.25 * 0.35077 +
        // 1, about 1.088.
        return u * u * (u + (u + 1.0f) * kBack) + 1.0f;
    },
    [](float t) {
        const float u = 2.0f * t;
        if (u < 1.0f) return u * u * (u + (u - 1.0f) * kBackInOut) / 2.0f;
        const float v = u - 2.0f;
        return (v * v * (v + (v + 1.0f) * kBackInOut) + 2.0f) / 2.0f;
    },
    [](float t) { return 1.0f - Bounce(1.0f - t); },
    [](float t) { return Bounce(t); },
    [](float t) {
        // Each half plays a whole bounce at double speed and half height. At t = 0.25 this is (1 -
        // Bounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
        return t < 0.5f ? (1.0f - Bounce(1.0f - 2.0f * t)) / 2.0f
                        : Bounce(2.0f * t - 1.0f) / 2.0f + 0.5f;
    },
}};
}  // namespace

float EasingCurves::Evaluate(EasingCurve curve, float t) {
    // As unsigned, a negative value becomes a very large one, so the single comparison below
    // rejects both ends of the range.
    const auto i = static_cast<unsigned>(curve);
    if (i >= kCurves.size()) throw std::out_of_range("");
    return kCurves[i](t);
}
