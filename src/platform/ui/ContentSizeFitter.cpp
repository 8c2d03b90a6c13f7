/*
 * Resizes its own rectangle, one axis at a time, to the minimum or preferred size that
 * LayoutUtility reports, while registered with LayoutRebuilder from OnEnable to OnDisable.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/assets/Binder.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontal_ : vertical_;
    // An unconstrained axis keeps whatever size it has.
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = RectTransform::Of(Owner());
    if (!rt) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    const float current = axis == 0 ? rt->GetRect().width : rt->GetRect().height;
    // Writing only on a difference leaves a rectangle that already fits untouched. The comparison
    // is exact, so even a tiny change in the reported size is applied.
    if (current != size) {
        rt->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::Register(this);
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::Unregister(this);
}

void ContentSizeFitter::Bind(Binder& b) {
    b.Value("horizontalFit", horizontal_);
    b.Value("verticalFit", vertical_);
}

}  // namespace platform
