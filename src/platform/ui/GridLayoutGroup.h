/*
 * Holds the grid's settings and routes both layout passes to one shared routine, told apart by the
 * axis number, 0 for horizontal and 1 for vertical. The setters only store their value, so cells
 * move when the layout passes next run.
 */
#pragma once

#include "platform/assets/EnumNames.h"
#include "platform/ui/LayoutGroup.h"

namespace platform {

// Children in a grid of equal cells, filled row by row (or column by column) from a start
// corner; the number of columns or rows can be fixed, or follow the width.
class GridLayoutGroup : public LayoutGroup {
public:
    // The order carries meaning: the placement code takes the value modulo 2 as right and divided
    // by 2 as lower, so reordering or inserting corners would misplace cells.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 s) { cellSize_ = s; }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 s) { spacing_ = s; }
    void SetStartCorner(Corner c) { startCorner_ = c; }
    void SetStartAxis(Axis a) { startAxis_ = a; }
    void SetConstraint(Constraint c) { constraint_ = c; }
    // The count is used as a divisor, so anything below 1 is stored as 1.
    void SetConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }
    void Bind(Binder& b);

private:
    void SetCellsAlongAxis(int axis);

    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    // Read only under the two fixed constraints; a flexible grid ignores it.
    int constraintCount_ = 2;
};

}  // namespace platform

// These tables pair each enumerator with its text, so an enumerator added above needs an entry
// here too.
ADV_ENUM_NAMES(platform::GridLayoutGroup::Corner,
               {"UpperLeft", platform::GridLayoutGroup::Corner::UpperLeft},
               {"UpperRight", platform::GridLayoutGroup::Corner::UpperRight},
               {"LowerLeft", platform::GridLayoutGroup::Corner::LowerLeft},
               {"LowerRight", platform::GridLayoutGroup::Corner::LowerRight})
ADV_ENUM_NAMES(platform::GridLayoutGroup::Axis,
               {"Horizontal", platform::GridLayoutGroup::Axis::Horizontal},
               {"Vertical", platform::GridLayoutGroup::Axis::Vertical})
ADV_ENUM_NAMES(platform::GridLayoutGroup::Constraint,
               {"Flexible", platform::GridLayoutGroup::Constraint::Flexible},
               {"FixedColumnCount", platform::GridLayoutGroup::Constraint::FixedColumnCount},
               {"FixedRowCount", platform::GridLayoutGroup::Constraint::FixedRowCount})
