#pragma once

#include "motion/EasingCurve.h"

// The 31 normalised curves: f(0) = 0 and f(1) = 1 (the back and elastic curves overshoot in
// between). Single precision. They mostly follow Penner's equations, with these differences that
// stored motions rely on:
//   - the back overshoot is 1.70154 (in-out: 2.594849 = 1.70154 * 1.525);
//   - the exponential curves have no special ends: InExpo(0) = 2^-10, OutExpo(1) = 1 - 2^-10;
//   - the elastic curves have amplitude 1, period 0.3 (in-out 0.45), phase 0.075 (0.1125), and
//     return 0 for every t <= 0 and 1 for every t >= 1.
class EasingCurves {
public:
    // Throws std::out_of_range (with an empty message) for a curve outside 0..30.
    static float Evaluate(EasingCurve curve, float t);
};
