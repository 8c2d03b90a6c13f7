/*
 * Limits pointer hits to its object's rectangle and registers itself as the clipper on that
 * object's RectTransform while enabled.
 */
#include "platform/ui/RectClipper.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

bool RectClipper::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    return RectTransformUtility::RectangleContainsScreenPoint(RectTransform::Of(Owner()),
                                                              screenPoint, eventCamera);
}

void RectClipper::OnEnable() {
    RectTransform::Ensure(Owner())->clipper = this;
}

void RectClipper::OnDisable() {
    // Clears the slot only if it still holds this clipper, so disabling one does not remove
    // another that registered later.
    if (RectTransform* rt = RectTransform::Of(Owner()); rt && rt->clipper == this)
        rt->clipper = nullptr;
}

}  // namespace platform
