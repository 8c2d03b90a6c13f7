/*
 * Moves an image's fill amount between min and max, forward on start and backward on hide; the
 * base class's run calls Write for each step.
 */
#include "motion/TrimLine.h"

#include "motion/Easing.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

void TrimLine::Start() {
    Play(true, frameTime, !IgnoreHide());
}

void TrimLine::HideMotion() {
    Play(false, frameTime, !IgnoreHide());
}

void TrimLine::Write(int k, int frames, bool forward) {
    const float from = forward ? min : max;
    const float to = forward ? max : min;
    // The first and last steps bypass the easing, so both ends are exact and a run of 0 frames
    // never reaches InOutSine.
    const float v = k == 0 ? from : k > frames ? to : Easing::InOutSine(k, from, to, frames);
    if (auto* image = Owner()->GetComponent<platform::Image>()) image->SetFillAmount(v);
}

void TrimLine::Bind(platform::Binder& b) {
    BindCommon(b);
    b.Value("min", min);
    b.Value("max", max);
}
