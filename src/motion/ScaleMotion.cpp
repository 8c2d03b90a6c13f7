/*
 * Starts the show and hide runs of a scale motion and writes the scale for a given frame; both
 * directions take the full frameTime.
 */
#include "motion/ScaleMotion.h"

#include "motion/Easing.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"

void ScaleMotion::Start() {
    if (startShow) Play(true, frameTime, true);
}

void ScaleMotion::ShowMotion() {
    Play(true, frameTime, true);
}

void ScaleMotion::HideMotion() {
    Play(false, frameTime, true);
}

void ScaleMotion::Write(int k, int frames, bool forward) {
    const platform::Vector3 from = forward ? startSize : endSize;
    const platform::Vector3 to = forward ? endSize : startSize;
    // Covers frame 0 and the frames past the end with the exact sizes, so the curve is used only
    // from frame 1 to the last and never for a run of 0 frames.
    platform::Vector3 v = k == 0 ? from : to;
    if (k > 0 && k <= frames) {
        v = {Easing::InOutSine(k, from.x, to.x, frames), Easing::InOutSine(k, from.y, to.y, frames),
             0};
    }
    Owner()->SetLocalScale({v.x, v.y, 0});
}

void ScaleMotion::Bind(platform::Binder& b) {
    BindCommon(b);
    b.Value("startSize", startSize);
    b.Value("endSize", endSize);
    b.Value("startShow", startShow);
}
