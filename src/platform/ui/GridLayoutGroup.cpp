/*
 * Measures and places children in equal cells: the calculate passes report the size the grid
 * wants, and the set passes then write the children's rectangles. The order matters. A flexible
 * grid derives its row count from the current width, so the width must be settled before the
 * vertical calculation. The horizontal set pass writes only anchors and sizes, and the vertical
 * one works out both coordinates of every cell, since wrapping needs width and height together.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/assets/Binder.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(children_.size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Rounds up so that a part-filled column still counts: 7 children in 3 rows give
        // ceil(2.332) = 3 columns. The 0.001 keeps a quotient that lands a hair above a whole
        // number from adding an empty column.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(n / static_cast<float>(constraintCount_) - 0.001f));
    } else {
        // A flexible grid can shrink to one column but prefers a roughly square shape: 7 children
        // ask for ceil(2.65) = 3 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    // Each column brings one spacing and the last one is taken off again: 3 columns of 100 with
    // spacing 10 need 330 - 10 = 320 plus padding.
    SetLayoutInputForAxis(
        padding_.Horizontal() + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
        padding_.Horizontal() + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(children_.size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(constraintCount_) - 0.001f));
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        const float width = Rect()->GetRect().width;
        // One spacing is added to the width because the last column has no gap after it: without
        // padding, width 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. At
        // least one column is kept however narrow the rectangle is.
        const int columns = std::max(
            1, static_cast<int>(std::floor((width - padding_.Horizontal() + spacing_.x + 0.001f) /
                                           (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(columns)));
    }
    const float space = padding_.Vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int n = static_cast<int>(children_.size());
    if (axis == 0) {
        // Sizes first; positions wait for the vertical pass, when both are known.
        for (RectTransform* child : children_) {
            // Writes only when something differs, so a settled grid leaves its children untouched.
            // Both anchors go to the upper left corner, which makes the size delta the cell's real
            // size.
            if (!(child->SizeDelta() == cellSize_) || !(child->AnchorMin() == Vector2{0, 1}) ||
                !(child->AnchorMax() == Vector2{0, 1})) {
                child->Set({0, 1}, {0, 1}, child->Pivot(), child->AnchoredPosition(), cellSize_);
            }
        }
        return;
    }
    const float width = Rect()->GetRect().width, height = Rect()->GetRect().height;
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        if (n > cellsX) cellsY = n / cellsX + (n % cellsX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (n > cellsY) cellsX = n / cellsY + (n % cellsY > 0 ? 1 : 0);
    } else {
        // A step of zero or less would never fill the width, so the count becomes unlimited and
        // the clamps below bring it down to the number of children.
        cellsX = cellSize_.x + spacing_.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (width - padding_.Horizontal() + spacing_.x + 0.001f) /
                                       (cellSize_.x + spacing_.x))));
        cellsY = cellSize_.y + spacing_.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (height - padding_.Vertical() + spacing_.y + 0.001f) /
                                       (cellSize_.y + spacing_.y))));
    }
    // Splits the corner's enum value into a right bit and a lower bit: LowerRight is 3, giving
    // cornerX 1 and cornerY 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perMain, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        perMain = cellsX;
        // Only cells that are really used count towards the block that gets aligned: 2 children in
        // a grid of 3 fixed columns are aligned as a block 2 cells wide.
        actualX = std::clamp(cellsX, 1, std::max(1, n));
        actualY = std::clamp(
            cellsY, 1, std::max(1, static_cast<int>(std::ceil(n / static_cast<float>(perMain)))));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, n));
        actualX = std::clamp(
            cellsX, 1, std::max(1, static_cast<int>(std::ceil(n / static_cast<float>(perMain)))));
    }
    const float requiredX = actualX * cellSize_.x + (actualX - 1) * spacing_.x;
    const float requiredY = actualY * cellSize_.y + (actualY - 1) * spacing_.y;
    const float startX = GetStartOffset(0, requiredX), startY = GetStartOffset(1, requiredY);
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis_ == Axis::Horizontal) {
            // With 3 cells per row, child 4 lands in column 1 of row 1; the other branch swaps the
            // roles and fills columns first.
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Mirrors the index within the used cells, so from a right corner with 3 columns the first
        // child takes column 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* child = children_[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, startX + (cellSize_.x + spacing_.x) * px, cellSize_.x);
        SetChildAlongAxis(child, 1, startY + (cellSize_.y + spacing_.y) * py, cellSize_.y);
    }
}

void GridLayoutGroup::Bind(Binder& b) {
    LayoutGroup::Bind(b);
    b.Value("cellSize", cellSize_);
    b.Value("spacing", spacing_);
    b.Value("startCorner", startCorner_);
    b.Value("startAxis", startAxis_);
    b.Value("constraint", constraint_);
    b.Value("constraintCount", constraintCount_);
}

}  // namespace platform
