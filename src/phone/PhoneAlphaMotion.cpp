/*
 * Supplies the canvas group alpha that the inherited fades write to.
 */
#include "phone/PhoneAlphaMotion.h"

#include "platform/assets/Binder.h"
#include "platform/ui/CanvasGroup.h"

void PhoneAlphaMotion::Clear() {
    // Stopped first, so the latest fade cannot overwrite the zero.
    StopLast();
    if (platform::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0);
}

void PhoneAlphaMotion::Write(float value) {
    if (platform::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(value);
}

void PhoneAlphaMotion::Bind(platform::Binder& b) {
    b.Ref("canvasGroup", canvasGroup);
    BindMotion(b);
}
