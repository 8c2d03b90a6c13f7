/*
 * Base state for layout groups: padding, alignment, the collected children and the total sizes. A
 * derived group computes its totals during the calculate passes and stores them with
 * SetLayoutInputForAxis. The size getters then report them upwards, so a parent group can treat
 * this group like any other element.
 */
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

class Binder;
class RectTransform;

// Padding inside a layout group's rectangle.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    void Bind(Binder& b);
};

// Base of the components that place their object's active children (those not ignoring
// layout). The layout step runs every frame: sizes are gathered bottom-up, then set top-down,
// first horizontally, then vertically. Placed children are anchored to the group's top-left
// corner.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    const RectOffset& Padding() const { return padding_; }
    // Stores the value without starting a layout; the next pass uses it.
    void SetPadding(const RectOffset& p) { padding_ = p; }
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin_.x; }
    float PreferredWidth() const override { return totalPreferred_.x; }
    float FlexibleWidth() const override { return totalFlexible_.x; }
    float MinHeight() const override { return totalMin_.y; }
    float PreferredHeight() const override { return totalPreferred_.y; }
    float FlexibleHeight() const override { return totalFlexible_.y; }
    // Makes LayoutRebuilder run the group after the controllers that size their own rectangle on
    // the same object.
    bool ControlsChildren() const override { return true; }

    const std::vector<RectTransform*>& RectChildren() const { return children_; }
    void Bind(Binder& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

    RectTransform* Rect() const;
    // Axis 0 is horizontal and any other value vertical, here and in the helpers below.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Keeps the child's size delta as its size and moves it only.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    float TotalMin(int axis) const { return axis == 0 ? totalMin_.x : totalMin_.y; }
    float TotalPreferred(int axis) const {
        return axis == 0 ? totalPreferred_.x : totalPreferred_.y;
    }
    float TotalFlexible(int axis) const { return axis == 0 ? totalFlexible_.x : totalFlexible_.y; }

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    // Non-owning pointers, refreshed on each horizontal calculate pass; a child removed since then
    // may still be listed.
    std::vector<RectTransform*> children_;

private:
    // x holds the horizontal total and y the vertical one. Private, so derived groups go through
    // SetLayoutInputForAxis and the Total getters.
    Vector2 totalMin_, totalPreferred_, totalFlexible_;
};

}  // namespace platform
