/*
 * Checks the frame-based easing functions, which take the current frame, a start value, an end
 * value and the total frames. Expected numbers are worked out by hand, including frames past the
 * end and ranges that run downwards.
 */
#include <gtest/gtest.h>

#include "motion/Easing.h"

namespace {

TEST(Easing, InOutSineRunsFromMinToMaxInWholeFrames) {
    // The three checks fix both ends and the midpoint: frame 20 of 40 is halfway, so 3 and 9 give
    // 6.
    EXPECT_FLOAT_EQ(Easing::InOutSine(0, 3.0f, 9.0f, 40), 3.0f);
    EXPECT_FLOAT_EQ(Easing::InOutSine(40, 3.0f, 9.0f, 40), 9.0f);
    EXPECT_FLOAT_EQ(Easing::InOutSine(20, 3.0f, 9.0f, 40), 6.0f);
    // Past the end it falls back as the cosine turns.
    EXPECT_NEAR(Easing::InOutSine(61, 0.0f, 100.0f, 60), Easing::InOutSine(59, 0.0f, 100.0f, 60),
                1e-4f);
    EXPECT_NEAR(Easing::InOutSine(61, 0.0f, 100.0f, 60), 99.931477f, 1e-4f);
    // min above max eases downwards.
    EXPECT_NEAR(Easing::InOutSine(20, 10.0f, -10.0f, 60), 5.0f, 1e-5f);
}

TEST(Easing, PennerFormFunctionsAtKnownPoints) {
    struct Case {
        float actual;
        float expected;
    };
    // The first row, traced: frame 15 of 60 is 0.25, 1 - 0.75^3 is 0.578125, and 10 + 20 *
    // 0.578125 gives 21.5625.
    const Case cases[] = {
        {Easing::OutCubic(15, 10, 30, 60), 21.5625f},
        {Easing::OutCubic(0, 10, 30, 60), 10.0f},
        {Easing::OutCubic(60, 10, 30, 60), 30.0f},
        {Easing::OutCirc(30, 100, 0, 60), 13.397460f},  // downwards
        {Easing::OutCirc(60, 100, 0, 60), 0.0f},
        {Easing::InCirc(30, 0, 10, 60), 1.339746f},
        {Easing::InCirc(60, 0, 10, 60), 10.0f},
        {Easing::InCubic(30, 0, 8, 60), 1.0f},
        {Easing::InCubic(90, 0, 8, 60), 27.0f},  // not clamped
        {Easing::OutBounce(12, 2, 42, 60), 14.1f},
        {Easing::OutBounce(30, 2, 42, 60), 32.625f},
        {Easing::OutBounce(51, 2, 42, 60), 39.80625f},
        {Easing::OutBounce(58, 2, 42, 60), 41.419444f},
        {Easing::OutBounce(60, 2, 42, 60), 42.0f},
    };
    int i = 0;
    for (const Case& c : cases)
        EXPECT_NEAR(c.actual, c.expected, 1e-4f) << "case " << i++;
}

}  // namespace
