/*
 * Turns a flat, row-by-row list of controls into explicit navigation links by index arithmetic.
 * The one-column and one-row forms both go through Setup.
 */
#include "input/NavigationUtil.h"

#include <stdexcept>
#include <string>

#include "platform/ui/Navigation.h"
#include "platform/ui/Selectable.h"

void NavigationUtil::Setup(std::span<platform::Selectable* const> selectables, int column) {
    if (column < 1) {
        throw std::out_of_range("NavigationUtil.Setup: " + std::to_string(column) +
                                " columns; at least 1 is needed");
    }
    const auto n = static_cast<int>(selectables.size());
    auto at = [&](int i) { return selectables[static_cast<size_t>(i)]; };
    for (int i = 0; i < n; ++i) {
        // An empty entry keeps its place in the grid, so the controls after it do not shift.
        if (!at(i)) continue;
        platform::Navigation nav;
        nav.mode = platform::Navigation::Mode::Explicit;
        nav.wrapAround = false;
        if (i >= column) nav.selectOnUp = at(i - column);
        // With 5 controls in 3 columns, control 1 leads down to 4, while 2 has nothing below and 4
        // nothing to its right.
        if (i < n - column) nav.selectOnDown = at(i + column);
        if (i % column != 0) nav.selectOnLeft = at(i - 1);
        if (i < n - 1 && i % column < column - 1) nav.selectOnRight = at(i + 1);
        at(i)->SetNavigation(nav);
    }
}

void NavigationUtil::SetupVertical(std::span<platform::Selectable* const> selectables) {
    Setup(selectables, 1);
}

void NavigationUtil::SetupHorizontal(std::span<platform::Selectable* const> selectables) {
    // An empty list would pass 0 columns, which Setup rejects.
    if (selectables.empty()) return;
    Setup(selectables, static_cast<int>(selectables.size()));
}
