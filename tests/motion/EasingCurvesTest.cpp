/*
 * Pins the easing curves with a table of curve, input and expected output, then checks the shared
 * end points and the rejection of unknown curve values. The table test also collects which curves
 * it has seen, so that a curve without a row is an error and not a silent gap. The Expo curves are
 * the exception to the rule of running from 0 to 1 and have their end values in the table instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "motion/EasingCurves.h"

namespace {

// One row of the table. Rows can be checked against each other: an Out curve is its In curve
// mirrored, so OutBack at 2 is 1 minus InBack at -1, or 1 + 4.40308. An InOut curve is the In
// curve at half size in its first half, so InOutQuad at 0.3 is half of 0.6 squared, 0.18.
struct Point {
    EasingCurve curve;
    // Inputs are chosen to reach the separate branches. 0.3 and 0.7 lie on either side of the
    // switch at 0.5 in the InOut curves, and OutBounce has inputs in all four of its arcs, for
    // example 0.3, 0.5, 0.85 and 0.95. The elastic rows at -0.1 and 1.2 show that those curves
    // hold 0 and 1 outside the range.
    float t;
    // Kept in double so that the expected side adds no single-precision rounding of its own.
    double expected;
};

// Expected values were worked out in double precision from the curves' definitions; the code
// computes in single precision, hence the small tolerance. Points beyond 0..1 pin the back
// overshoot constants, which differ from the usual ones only in the fifth digit.
const Point kPoints[] = {
    {EasingCurve::Linear, 0.3f, 0.3},
    {EasingCurve::Linear, 0.5f, 0.5},
    {EasingCurve::Linear, 0.7f, 0.7},
    {EasingCurve::InQuad, 0.3f, 0.09},
    {EasingCurve::InQuad, 0.5f, 0.25},
    {EasingCurve::InQuad, 0.7f, 0.49},
    {EasingCurve::OutQuad, 0.3f, 0.51},
    {EasingCurve::OutQuad, 0.5f, 0.75},
    {EasingCurve::OutQuad, 0.7f, 0.91},
    {EasingCurve::InOutQuad, 0.3f, 0.18},
    {EasingCurve::InOutQuad, 0.5f, 0.5},
    {EasingCurve::InOutQuad, 0.7f, 0.82},
    {EasingCurve::InOutQuad, 1.0f, 1.0},
    {EasingCurve::InCubic, 0.3f, 0.027},
    {EasingCurve::InCubic, 0.5f, 0.125},
    {EasingCurve::InCubic, 0.7f, 0.343},
    {EasingCurve::OutCubic, 0.3f, 0.657},
    {EasingCurve::OutCubic, 0.5f, 0.875},
    {EasingCurve::OutCubic, 0.7f, 0.973},
    {EasingCurve::InOutCubic, 0.3f, 0.108},
    {EasingCurve::InOutCubic, 0.5f, 0.5},
    {EasingCurve::InOutCubic, 0.7f, 0.892},
    {EasingCurve::InQuart, 0.3f, 0.0081},
    {EasingCurve::InQuart, 0.5f, 0.0625},
    {EasingCurve::InQuart, 0.7f, 0.2401},
    {EasingCurve::OutQuart, 0.3f, 0.7599},
    {EasingCurve::OutQuart, 0.5f, 0.9375},
    {EasingCurve::OutQuart, 0.7f, 0.9919},
    {EasingCurve::InOutQuart, 0.3f, 0.0648},
    {EasingCurve::InOutQuart, 0.5f, 0.5},
    {EasingCurve::InOutQuart, 0.7f, 0.9352},
    {EasingCurve::InQuint, 0.3f, 0.00243},
    {EasingCurve::InQuint, 0.5f, 0.03125},
    {EasingCurve::InQuint, 0.7f, 0.16807},
    {EasingCurve::OutQuint, 0.3f, 0.83193},
    {EasingCurve::OutQuint, 0.5f, 0.96875},
    {EasingCurve::OutQuint, 0.7f, 0.99757},
    {EasingCurve::InOutQuint, 0.3f, 0.03888},
    {EasingCurve::InOutQuint, 0.5f, 0.5},
    {EasingCurve::InOutQuint, 0.7f, 0.96112},
    {EasingCurve::InSine, 0.3f, 0.108993475812},
    {EasingCurve::InSine, 0.5f, 0.292893218813},
    {EasingCurve::InSine, 0.7f, 0.54600950026},
    {EasingCurve::OutSine, 0.3f, 0.45399049974},
    {EasingCurve::OutSine, 0.5f, 0.707106781187},
    {EasingCurve::OutSine, 0.7f, 0.891006524188},
    {EasingCurve::InOutSine, 0.3f, 0.206107373854},
    {EasingCurve::InOutSine, 0.5f, 0.5},
    {EasingCurve::InOutSine, 0.7f, 0.793892626146},
    {EasingCurve::InExpo, 0.3f, 0.0078125},
    {EasingCurve::InExpo, 0.5f, 0.03125},
    {EasingCurve::InExpo, 0.7f, 0.125},
    {EasingCurve::InExpo, 0.0f, 0.0009765625},
    {EasingCurve::OutExpo, 0.3f, 0.875},
    {EasingCurve::OutExpo, 0.5f, 0.96875},
    {EasingCurve::OutExpo, 0.7f, 0.9921875},
    {EasingCurve::OutExpo, 1.0f, 0.9990234375},
    {EasingCurve::InOutExpo, 0.3f, 0.03125},
    {EasingCurve::InOutExpo, 0.5f, 0.5},
    {EasingCurve::InOutExpo, 0.7f, 0.96875},
    {EasingCurve::InOutExpo, 0.0f, 0.00048828125},
    {EasingCurve::InOutExpo, 1.0f, 0.99951171875},
    {EasingCurve::InCirc, 0.3f, 0.0460607985831},
    {EasingCurve::InCirc, 0.5f, 0.133974596216},
    {EasingCurve::InCirc, 0.7f, 0.285857157146},
    {EasingCurve::OutCirc, 0.3f, 0.714142842854},
    {EasingCurve::OutCirc, 0.5f, 0.866025403784},
    {EasingCurve::OutCirc, 0.7f, 0.953939201417},
    {EasingCurve::InOutCirc, 0.3f, 0.1},
    {EasingCurve::InOutCirc, 0.5f, 0.5},
    {EasingCurve::InOutCirc, 0.7f, 0.9},
    {EasingCurve::InOutCirc, 0.0f, 0.0},
    {EasingCurve::InOutCirc, 1.0f, 1.0},
    {EasingCurve::InElastic, 0.3f, -0.00390625},
    {EasingCurve::InElastic, 0.5f, -0.015625},
    {EasingCurve::InElastic, 0.7f, 0.125},
    {EasingCurve::InElastic, -0.1f, 0.0},
    {EasingCurve::InElastic, 1.2f, 1.0},
    {EasingCurve::OutElastic, 0.3f, 0.875},
    {EasingCurve::OutElastic, 0.5f, 1.015625},
    {EasingCurve::OutElastic, 0.7f, 1.00390625},
    {EasingCurve::OutElastic, -0.1f, 0.0},
    {EasingCurve::OutElastic, 1.2f, 1.0},
    {EasingCurve::InOutElastic, 0.3f, 0.0239388888475},
    {EasingCurve::InOutElastic, 0.5f, 0.5},
    {EasingCurve::InOutElastic, 0.7f, 0.976061111153},
    {EasingCurve::InOutElastic, 0.0f, 0.0},
    {EasingCurve::InOutElastic, 1.0f, 1.0},
    {EasingCurve::InBack, 0.3f, -0.08019702},
    {EasingCurve::InBack, 0.5f, -0.0876925},
    {EasingCurve::InBack, 0.7f, 0.09287362},
    {EasingCurve::InBack, -1.0f, -4.40308},
    {EasingCurve::InBack, 2.0f, 14.80616},
    {EasingCurve::OutBack, 0.3f, 0.90712638},
    {EasingCurve::OutBack, 0.5f, 1.0876925},
    {EasingCurve::OutBack, 0.7f, 1.08019702},
    {EasingCurve::OutBack, 2.0f, 5.40308},
    {EasingCurve::InOutBack, 0.3f, -0.078829128},
    {EasingCurve::InOutBack, 0.5f, 0.5},
    {EasingCurve::InOutBack, 0.7f, 1.078829128},
    {EasingCurve::InOutBack, -0.5f, -3.094849},
    {EasingCurve::InOutBack, 1.5f, 4.094849},
    {EasingCurve::InBounce, 0.3f, 0.069375},
    {EasingCurve::InBounce, 0.5f, 0.234375},
    {EasingCurve::InBounce, 0.7f, 0.319375},
    {EasingCurve::InBounce, 0.15f, 0.05484375},
    {EasingCurve::OutBounce, 0.3f, 0.680625},
    {EasingCurve::OutBounce, 0.5f, 0.765625},
    {EasingCurve::OutBounce, 0.7f, 0.930625},
    {EasingCurve::OutBounce, 0.85f, 0.94515625},
    {EasingCurve::OutBounce, 0.89f, 0.97650625},
    {EasingCurve::OutBounce, 0.95f, 0.98453125},
    {EasingCurve::InOutBounce, 0.3f, 0.045},
    {EasingCurve::InOutBounce, 0.5f, 0.5},
    {EasingCurve::InOutBounce, 0.7f, 0.955},
    {EasingCurve::InOutBounce, 0.1f, 0.03},
    {EasingCurve::InOutBounce, 0.9f, 0.97},
};

TEST(EasingCurves, EveryCurveMatchesItsDefinition) {
    // A set, because most curves have several rows and each should count once.
    std::set<EasingCurve> covered;
    for (const Point& p : kPoints) {
        covered.insert(p.curve);
        // The tolerance is absolute up to 1 and relative above it. InBack at 2 expects 14.80616
        // and so may differ by about 5.9e-5, while small results keep the fixed 4e-6. A purely
        // relative bound would allow no error at all where 0 is expected.
        const double tolerance = 4e-6 * std::max(1.0, std::fabs(p.expected));
        // A non-fatal check, so one run reports every row that is off, with the curve number and
        // the input.
        EXPECT_NEAR(EasingCurves::Evaluate(p.curve, p.t), p.expected, tolerance)
            << "curve " << static_cast<int>(p.curve) << " at t = " << p.t;
    }
    // Forces the table to grow with the enum: when the count goes up, this fails until the new
    // curve has at least one row.
    EXPECT_EQ(covered.size(), static_cast<size_t>(EasingCurveCount));
}

TEST(EasingCurves, AllButTheExponentialsStartAtZeroAndEndAtOne) {
    // These evaluate a bare power of two without special cases at the ends. InExpo at 0 gives
    // 2^-10, about 0.00098, far outside the tolerance used below.
    const std::set<EasingCurve> exponentials{EasingCurve::InExpo, EasingCurve::OutExpo,
                                             EasingCurve::InOutExpo};
    // Relies on the curve values running from 0 to the count without gaps, so a curve added before
    // the count is tested here without further work.
    for (int i = 0; i < EasingCurveCount; ++i) {
        const auto c = static_cast<EasingCurve>(i);
        if (exponentials.count(c)) continue;
        // Rounding is allowed for, since curves built on sines or sums of products need not hit 0
        // and 1 exactly in single precision.
        EXPECT_NEAR(EasingCurves::Evaluate(c, 0.0f), 0.0f, 1e-6f) << "curve " << i;
        EXPECT_NEAR(EasingCurves::Evaluate(c, 1.0f), 1.0f, 1e-6f) << "curve " << i;
    }
}

TEST(EasingCurves, UnknownCurveIsOutOfRange) {
    // The table covers 31 curves, numbered from 0, so 31 is the first value past the end.
    EXPECT_THROW(EasingCurves::Evaluate(static_cast<EasingCurve>(31), 0.5f), std::out_of_range);
    // The lower side needs its own check: a test for the upper bound alone would let a negative
    // value through.
    EXPECT_THROW(EasingCurves::Evaluate(static_cast<EasingCurve>(-1), 0.5f), std::out_of_range);
}

}  // namespace
