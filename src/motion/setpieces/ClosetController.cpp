/*
 * Keeps a rectangle as wide as the width field, which a clip can animate. Awake falls back to the
 * object's own rectangle.
 */
#include "motion/setpieces/ClosetController.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

void ClosetController::Bind(platform::Binder& b) {
    b.OptionalRef("rect", rect);
    b.Value("width", width);
}

void ClosetController::BindAnimated(platform::AnimatedFields& f) {
    f.Float("width", width);
}

void ClosetController::Awake() {
    if (!rect) rect = platform::RectTransform::Of(Owner());
}

void ClosetController::LateUpdate() {
    if (!rect) return;
    // The size is set only on frames where it differs, which also undoes a width changed by other
    // code.
    if (rect->GetRect().width != width)
        rect->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Horizontal, width);
}
