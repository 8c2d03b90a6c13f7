/*
 * Numbers the curves by their place in the function table that EasingCurves::Evaluate indexes, so
 * a change of order here needs the same change there.
 */
#pragma once

// The normalised curves an eased value can follow (EasingCurves::Evaluate).
enum class EasingCurve {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InQuart = 7,
    OutQuart = 8,
    InOutQuart = 9,
    InQuint = 10,
    OutQuint = 11,
    InOutQuint = 12,
    InSine = 13,
    OutSine = 14,
    InOutSine = 15,
    InExpo = 16,
    OutExpo = 17,
    InOutExpo = 18,
    InCirc = 19,
    OutCirc = 20,
    InOutCirc = 21,
    InElastic = 22,
    OutElastic = 23,
    InOutElastic = 24,
    InBack = 25,
    OutBack = 26,
    InOutBack = 27,
    InBounce = 28,
    OutBounce = 29,
    InOutBounce = 30,
};

// One more than the last value; it sizes the table, where a count above the number of entries
// would leave null function pointers.
constexpr int EasingCurveCount = 31;
