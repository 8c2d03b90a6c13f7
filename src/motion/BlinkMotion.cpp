/*
 * Scales a random factor by progress: halfway, a rising alpha stays within 0..0.5, a falling one
 * within 0.5..1.
 */
#include "motion/BlinkMotion.h"

#include "platform/core/Random.h"

float BlinkMotion::Value(int k, int frames, float from, float to) const {
    if (k == 0) return from;
    if (k > frames) return to;
    const float r = platform::Random::Value();
    const float t = static_cast<float>(k) / static_cast<float>(frames);
    return from <= to ? r * t : 1 - r * t;
}
