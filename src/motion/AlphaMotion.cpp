/*
 * Turns a step number into an alpha and puts it on the owner's visual. Write picks the two ends by
 * direction, Value computes the alpha between them and can be overridden, and SetAlpha applies it.
 */
#include "motion/AlphaMotion.h"

#include "motion/Easing.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

void AlphaMotion::Start() {
    if (startShow) Play(true, frameTime, true);
}

void AlphaMotion::ShowMotion() {
    Play(true, frameTime, !IgnoreHide());
}

void AlphaMotion::HideMotion() {
    Play(false, frameTime, !IgnoreHide());
}

float AlphaMotion::Value(int k, int frames, float from, float to) const {
    if (k == 0) return from;
    // Step k == frames is still eased. With frames = 0, step 1 already returns here, so the easing
    // gets no zero length.
    if (k > frames) return to;
    return Easing::InOutSine(k, from, to, frames);
}

void AlphaMotion::Write(int k, int frames, bool forward) {
    // Hiding swaps the ends, so k counts upwards in both directions.
    const float from = forward ? start : end;
    const float to = forward ? end : start;
    SetAlpha(Value(k, frames, from, to));
}

void AlphaMotion::SetAlpha(float alpha) {
    // The group takes precedence over the image; an object with neither is left unchanged.
    if (auto* group = Owner()->GetComponent<platform::CanvasGroup>()) {
        group->SetAlpha(alpha);
    } else if (auto* image = Owner()->GetComponent<platform::Image>()) {
        platform::Color c = image->GetColor();
        c.a = alpha;
        image->SetColor(c);
    }
}

void AlphaMotion::Bind(platform::Binder& b) {
    BindCommon(b);
    b.Value("start", start);
    b.Value("end", end);
    b.Value("startShow", startShow);
}
