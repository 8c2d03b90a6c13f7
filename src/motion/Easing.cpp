/*
 * Each function turns the time into a fraction of totaltime, shapes it and stretches the result
 * over min..max, keeping no state between calls. totaltime is the divisor in each one, so it must
 * not be zero.
 */
#include "motion/Easing.h"

#include <cmath>

#include "platform/math/Mathf.h"

float Easing::InOutSine(int t, float min, float max, int totaltime) {
    const float d = max - min;
    const float angle = static_cast<float>(t) * platform::Mathf::PI / static_cast<float>(totaltime);
    return -0.5f * d * (std::cos(angle) - 1.0f) + min;
}

float Easing::OutCubic(float t, float min, float max, float totaltime) {
    // u runs from -1 up to 0; halfway it is -0.5, which gives a shape of -0.125 + 1 = 0.875.
    const float u = t / totaltime - 1.0f;
    return (max - min) * (u * u * u + 1.0f) + min;
}

float Easing::OutCirc(float t, float min, float max, float totaltime) {
    const float u = t / totaltime - 1.0f;
    return (max - min) * std::sqrt(1.0f - u * u) + min;
}

float Easing::InCirc(float t, float min, float max, float totaltime) {
    const float u = t / totaltime;
    // Past t = totaltime, 1 - u * u is negative and the root gives NaN.
    return min - (max - min) * (std::sqrt(1.0f - u * u) - 1.0f);
}

float Easing::InCubic(float t, float min, float max, float totaltime) {
    const float u = t / totaltime;
    return (max - min) * u * u * u + min;
}

float Easing::OutBounce(float t, float min, float max, float totaltime) {
    const float d = max - min;
    float u = t / totaltime;
    // The range tests are made in double precision, the arithmetic in single.
    const double wide = u;
    float b;
    // 7.5625 is 2.75 squared, so the first arc reaches 1 exactly at u = 1 / 2.75. For u = 0.5 the
    // second arc gives 7.5625 * 0.04545 * 0.04545 + 0.75, about 0.766.
    if (wide < 1.0 / 2.75) {
        b = 7.5625f * u * u;
    } else if (wide < 2.0 / 2.75) {
        u -= 1.5f / 2.75f;
        b = 7.5625f * u * u + 0.75f;
    } else if (wide < 2.5 / 2.75) {
        u -= 2.25f / 2.75f;
        b = 7.5625f * u * u + 0.9375f;
    } else {
        u -= 2.625f / 2.75f;
        b = 7.5625f * u * u + 0.984375f;
    }
    return d * b + min;
}
