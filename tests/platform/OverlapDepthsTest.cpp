/*
 * Checks the depths that OverlapDepths computes against EveryPair, a slow and simple reference.
 * Both take boxes in drawing order with a key each. One test feeds random boxes in growing
 * numbers, the other a few boxes with NaN, infinite or zero extents. The same grid object serves
 * each call within a test, so anything left over from an earlier round would show as a difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/ui/OverlapDepths.h"

using platform::OverlapDepths;

namespace {

// Every earlier box compared with each: what the grid must give exactly.
std::vector<int> EveryPair(const std::vector<OverlapDepths::Box>& b, const std::vector<int>& k) {
    std::vector<int> d(b.size(), 0);
    for (size_t i = 0; i < b.size(); ++i) {
        // Earlier boxes alone count, so d[j] is already final when box i reads it.
        for (size_t j = 0; j < i; ++j) {
            // Touching edges are no overlap. A NaN edge makes its comparisons false, so it cannot
            // rule an overlap out.
            if (b[i].x1 <= b[j].x0 || b[i].x0 >= b[j].x1 || b[i].y1 <= b[j].y0 ||
                b[i].y0 >= b[j].y1)
                continue;
            // Equal keys share a depth, different keys go one deeper: three boxes on one spot with
            // keys 0, 1, 1 get 0, 1, 1.
            d[i] = std::max(d[i], d[j] + (k[i] == k[j] ? 0 : 1));
        }
    }
    return d;
}

TEST(OverlapDepths, TheGridGivesTheDepthsOfComparingEveryPair) {
    std::mt19937 rng(7);
    OverlapDepths grid;  // one object for every round: its storage is reused
    for (int round = 0; round < 40; ++round) {
        // Rounds grow from 1 box to 508.
        const int n = 1 + round * 13;
        std::vector<OverlapDepths::Box> boxes;
        std::vector<int> keys;
        std::uniform_int_distribution<int> pos(0, 1280), size(0, 300), key(0, 3);
        for (int i = 0; i < n; ++i) {
            // Whole numbers, so that many boxes share just an edge (which is no overlap).
            const float x = static_cast<float>(pos(rng)), y = static_cast<float>(pos(rng) / 2);
            OverlapDepths::Box b{x, y, x + static_cast<float>(size(rng)),
                                 y + static_cast<float>(size(rng))};
            if (i % 17 == 5) b = {0, 0, 1280, 720};   // a background
            if (i % 23 == 11) std::swap(b.x0, b.x1);  // turned inside out
            if (i % 29 == 13) b.y1 = b.y0;            // no height
            boxes.push_back(b);
            keys.push_back(key(rng));
        }
        std::vector<int> depths;
        grid.Compute(boxes, keys, depths);
        EXPECT_EQ(depths, EveryPair(boxes, keys)) << "round " << round;
    }
}

TEST(OverlapDepths, BoxesThatAreNotFiniteOrAllInOnePlaceAreComparedAsEveryPairWould) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // With keys 0, 1, 0, 1 the second case gives depths 0, 1, 2, 3. In the last case the empty
    // boxes do not overlap even themselves, so all stay 0.
    const std::vector<std::vector<OverlapDepths::Box>> cases = {
        {{0, 0, 10, 10}, {nan, 0, 5, 5}, {20, 20, 30, 30}, {25, 25, 26, 26}},
        {{0, 0, inf, 10}, {100, 0, 110, 5}, {-inf, -inf, inf, inf}, {3, 3, 4, 4}},
        {{5, 5, 5, 5}, {5, 5, 5, 5}, {5, 5, 5, 5}},
    };
    OverlapDepths grid;
    for (const auto& boxes : cases) {
        std::vector<int> keys;
        for (size_t i = 0; i < boxes.size(); ++i)
            keys.push_back(static_cast<int>(i % 2));
        std::vector<int> depths;
        grid.Compute(boxes, keys, depths);
        EXPECT_EQ(depths, EveryPair(boxes, keys));
    }
}

}  // namespace
