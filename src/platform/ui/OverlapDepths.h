#pragma once

#include <vector>

namespace platform {

// Drawing depths for reordering an interface's graphics into fewer draws. A graphic's depth is
// one more than that of any earlier graphic it overlaps under another key, and no less than that
// of any earlier one it overlaps under the same key. Graphics of equal depth then overlap only
// when they share a key, so drawing by depth, then key, then original order shows the same
// picture. Boxes overlap when they share more than an edge.
//
// The boxes are spread over a grid so that each is compared only with the earlier ones in its
// cells: about linear for graphics spread over a screen, where comparing every pair grew with the
// square of their number. The grid's storage stays for the next call.
class OverlapDepths {
public:
    struct Box {
        float x0, y0, x1, y1;
    };

    // depths[i] for boxes[i] under keys[i] (both the same length).
    void Compute(const std::vector<Box>& boxes, const std::vector<int>& keys,
                 std::vector<int>& depths);

private:
    std::vector<std::vector<int>> cells_;
    std::vector<int> seen_;  // the last graphic that compared itself with each one
};

}  // namespace platform
