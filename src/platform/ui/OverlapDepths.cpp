/*
 * Gives each box a depth from the earlier boxes it overlaps, using a grid to find them. Compute
 * measures the extent of the finite boxes, sizes the grid, then walks the boxes in order: each one
 * searches the cells it touches, takes the highest depth it finds there and joins those cells for
 * later boxes. The order matters, as a depth is final once its box has been walked.
 */
#include "platform/ui/OverlapDepths.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

bool Apart(const OverlapDepths::Box& a, const OverlapDepths::Box& b) {
    return a.x1 <= b.x0 || a.x0 >= b.x1 || a.y1 <= b.y0 || a.y0 >= b.y1;
}

bool Finite(const OverlapDepths::Box& b) {
    return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
}

}  // namespace

void OverlapDepths::Compute(const std::vector<Box>& boxes, const std::vector<int>& keys,
                            std::vector<int>& depths) {
    const size_t n = boxes.size();
    depths.assign(n, 0);
    if (n == 0) return;
    // The grid spans the finite boxes; a box with a coordinate that is not finite is placed in
    // every cell (it is compared with everything, as a comparison with it may go either way).
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const Box& b : boxes) {
        if (!Finite(b)) continue;
        if (!any) {
            minX = std::min(b.x0, b.x1);
            maxX = std::max(b.x0, b.x1);
            minY = std::min(b.y0, b.y1);
            maxY = std::max(b.y0, b.y1);
            any = true;
        }
        minX = std::min({minX, b.x0, b.x1});
        maxX = std::max({maxX, b.x0, b.x1});
        minY = std::min({minY, b.y0, b.y1});
        maxY = std::max({maxY, b.y0, b.y1});
    }
    // At most one cell per box and 32 a side: 100 boxes give 10 by 10 cells, while 5000 give 70,
    // cut to 32.
    int side = static_cast<int>(std::sqrt(static_cast<double>(n)));
    side = std::clamp(side, 1, 32);
    const float spanX = maxX - minX, spanY = maxY - minY;
    // A flat or overflowing extent cannot be divided, so all boxes then share one cell.
    if (!(spanX > 0) || !(spanY > 0) || !std::isfinite(spanX) || !std::isfinite(spanY)) side = 1;
    const size_t cellCount = static_cast<size_t>(side) * static_cast<size_t>(side);
    if (cells_.size() < cellCount) cells_.resize(cellCount);
    for (size_t c = 0; c < cellCount; ++c)
        cells_[c].clear();
    seen_.assign(n, -1);
    auto cellOf = [&](float v, float lo, float span) {
        if (side == 1) return 0;
        const float at = (v - lo) / span * static_cast<float>(side);
        // The far edge computes to side itself, one past the last cell, so it is clamped back.
        return static_cast<int>(std::clamp(at, 0.0f, static_cast<float>(side - 1)));
    };
    for (size_t i = 0; i < n; ++i) {
        const Box& b = boxes[i];
        int cx0 = 0, cy0 = 0, cx1 = side - 1, cy1 = side - 1;
        if (Finite(b)) {
            cx0 = cellOf(std::min(b.x0, b.x1), minX, spanX);
            cx1 = cellOf(std::max(b.x0, b.x1), minX, spanX);
            cy0 = cellOf(std::min(b.y0, b.y1), minY, spanY);
            cy1 = cellOf(std::max(b.y0, b.y1), minY, spanY);
        }
        int d = 0;
        for (int cy = cy0; cy <= cy1; ++cy) {
            for (int cx = cx0; cx <= cx1; ++cx) {
                std::vector<int>& cell = cells_[static_cast<size_t>(cy * side + cx)];
                for (const int j : cell) {
                    // Two boxes can share several cells; the mark lets the pair be compared once.
                    if (seen_[static_cast<size_t>(j)] == static_cast<int>(i)) continue;
                    seen_[static_cast<size_t>(j)] = static_cast<int>(i);
                    if (Apart(b, boxes[static_cast<size_t>(j)])) continue;
                    // For overlapping boxes with keys 1, 2, 2 the depths become 0, 1, 1.
                    d = std::max(d, depths[static_cast<size_t>(j)] +
                                        (keys[i] == keys[static_cast<size_t>(j)] ? 0 : 1));
                }
                // Joining after the search keeps a box from meeting itself.
                cell.push_back(static_cast<int>(i));
            }
        }
        depths[i] = d;
    }
}

}  // namespace platform
