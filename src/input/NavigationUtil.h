#pragma once

#include <span>

namespace platform {
class Selectable;
}

// Explicit up, down, left and right neighbours for controls laid out row by row, with no
// wrap-around: the edges of the grid, and the gap after a last row that is not full, lead
// nowhere.
class NavigationUtil {
public:
    // column is the number of columns (at least 1; std::out_of_range otherwise). An empty list
    // is left alone.
    static void Setup(std::span<platform::Selectable* const> selectables, int column);
    // One column: up and down only.
    static void SetupVertical(std::span<platform::Selectable* const> selectables);
    // One row: left and right only.
    static void SetupHorizontal(std::span<platform::Selectable* const> selectables);
};
