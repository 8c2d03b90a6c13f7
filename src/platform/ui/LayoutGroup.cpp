/*
 * Shared steps for layout groups: collecting the children to place, turning alignment and padding
 * into a start offset, and writing a child's rectangle on one axis. Being enabled registers the
 * group with LayoutRebuilder, which then drives the passes.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* LayoutGroup::Rect() const {
    return RectTransform::Of(Owner());
}

// Rebuilds the child list, in child order, on the horizontal pass; the vertical pass reuses it. An
// override must call this before reading children_.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    for (SceneObject* child : Owner()->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        RectTransform* rt = RectTransform::Of(child);
        if (!rt || LayoutUtility::IgnoresLayout(rt)) continue;
        children_.push_back(rt);
    }
}

// Treats the anchor as a cell in rows of three: value 5 gives column 2, so 1 horizontally, and row
// 1, so 0.5 vertically.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Shares out the space left after content and padding. Width 200, padding 10 left and 20 right,
// content 100: surplus 70, so centred content starts at 10 + 35 = 45. A negative surplus shifts
// the start back.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    const float available = axis == 0 ? Rect()->GetRect().width : Rect()->GetRect().height;
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    (axis == 0 ? totalMin_.x : totalMin_.y) = min;
    (axis == 0 ? totalPreferred_.x : totalPreferred_.y) = preferred;
    (axis == 0 ? totalFlexible_.x : totalFlexible_.y) = flexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, axis == 0 ? child->SizeDelta().x : child->SizeDelta().y);
}

// pos is measured from the group's left or top edge to the child's near edge. With size 100, pos
// 10 and pivot 0.5, x becomes 60 and y becomes -60, since y grows upwards.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    Vector2 amin = child->AnchorMin(), amax = child->AnchorMax(), sd = child->SizeDelta();
    Vector2 ap = child->AnchoredPosition();
    const Vector2 pivot = child->Pivot();
    // Placed children hang from the group's top-left corner.
    amin = {0, 1};
    amax = {0, 1};
    if (axis == 0) {
        sd.x = size;
        ap.x = pos + size * pivot.x;
    } else {
        sd.y = size;
        ap.y = -pos - size * (1 - pivot.y);
    }
    // Layout runs every frame, so a child already in place is left untouched.
    if (child->AnchorMin() == amin && child->AnchorMax() == amax && child->SizeDelta() == sd &&
        child->AnchoredPosition() == ap) {
        return;
    }
    child->Set(amin, amax, pivot, ap, sd);
}

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Register(this);
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Unregister(this);
}

void RectOffset::Bind(Binder& b) {
    b.Value("left", left);
    b.Value("right", right);
    b.Value("top", top);
    b.Value("bottom", bottom);
}

void LayoutGroup::Bind(Binder& b) {
    b.Value("padding", padding_);
    b.Value("childAlignment", childAlignment_);
}

}  // namespace platform
