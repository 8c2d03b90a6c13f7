/*
 * Lays children out in a line, with the same two routines serving rows and columns. For each axis
 * the calculating routine first totals the children's minimum, preferred and flexible sizes, and
 * the placing routine then compares those totals with the real size to decide how far children
 * shrink or grow. Both measure children through one helper with the same settings, which keeps
 * totals and placement in agreement. Changing children or settings between the two steps would
 * leave the totals stale.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/assets/Binder.h"
#include "platform/math/Mathf.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis,
                                                    bool controlSize, bool forceExpand, float& min,
                                                    float& preferred, float& flexible) const {
    // A child the group doesn't size counts with its present size as both minimum and preferred,
    // so it can neither shrink nor stretch.
    if (!controlSize) {
        min = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // This applies to uncontrolled children too: they keep their own size but get a larger slot to
    // be aligned in.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = axis == 0 ? padding_.Horizontal() : padding_.Vertical();
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const bool expand = axis == 0 ? forceExpandWidth_ : forceExpandHeight_;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when the axis runs across the line of children: the horizontal axis of a column or the
    // vertical axis of a row.
    const bool alongOther = isVertical ^ (axis == 1);
    for (RectTransform* child : children_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        if (alongOther) {
            // Across the line the largest child decides, while along it sizes add up. Preferred
            // sizes 50 and 70 with padding 20 and spacing 10 give 90 across and 20 + 60 + 80 - 10
            // = 150 along.
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after every child, but there is one gap fewer than children. An
    // empty group has none to take back.
    if (!alongOther && !children_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = axis == 0 ? Rect()->GetRect().width : Rect()->GetRect().height;
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const bool expand = axis == 0 ? forceExpandWidth_ : forceExpandHeight_;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOther = isVertical ^ (axis == 1);
    const int n = static_cast<int>(children_.size());
    auto childAt = [&](int i) { return children_[static_cast<size_t>(reverse_ ? n - 1 - i : i)]; };
    if (alongOther) {
        const float inner = size - (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
        for (int i = 0; i < n; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, control, expand, min, preferred, flexible);
            // The child fills the inner size within its limits. With size 200 and inner 180, a
            // child preferring 120 gets 120, or 180 if it is flexible; one whose minimum is 190
            // gets 190 and overhangs.
            const float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
                // The child keeps its size and is shifted inside its slot: 50 in a slot of 180 at
                // alignment 0.5 moves by 65.
                SetChildAlongAxis(child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding_.left : padding_.top;
    float flexibleMultiplier = 0;
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        // With nobody to take the surplus, the whole line is aligned as one block. The total
        // includes padding, which is taken off here because the offset is asked for the content
        // alone.
        if (TotalFlexible(axis) == 0) {
            pos = GetStartOffset(axis, TotalPreferred(axis) - (axis == 0 ? padding_.Horizontal()
                                                                         : padding_.Vertical()));
        } else if (TotalFlexible(axis) > 0) {
            // Room per unit of flexibility: a surplus of 60 over a total of 3 gives 20, so a child
            // with flexible size 2 grows by 40.
            flexibleMultiplier = surplus / TotalFlexible(axis);
        }
    }
    float minMaxLerp = 0;
    // Says how far all children stand between minimum and preferred: size 100 with totals 80 and
    // 120 gives 0.5. Below the total minimum it stays 0 and the line overflows. The test avoids
    // dividing by zero when both totals are equal.
    if (TotalMin(axis) != TotalPreferred(axis)) {
        minMaxLerp =
            Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    }
    for (int i = 0; i < n; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp);
        childSize += flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the slot and not by the child's own size, so an uncontrolled child doesn't
        // pull its successors closer.
        pos += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::Bind(Binder& b) {
    LayoutGroup::Bind(b);
    b.Value("spacing", spacing_);
    b.Value("childForceExpandWidth", forceExpandWidth_);
    b.Value("childForceExpandHeight", forceExpandHeight_);
    b.Value("childControlWidth", controlWidth_);
    b.Value("childControlHeight", controlHeight_);
    b.Value("reverseArrangement", reverse_);
}

}  // namespace platform
