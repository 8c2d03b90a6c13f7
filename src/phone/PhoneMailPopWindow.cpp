/*
 * Shows a pop-up window by growing and fading it in over a run of frames. Start makes the window
 * invisible, and it stays so until PopWindow starts two independent routines on the same object,
 * one for scale and one for alpha. Both hand a write callback to PhoneMotion::Steps, which calls
 * it with a step number that InOutSine turns into a value. Both routines share waitFrame, so they
 * begin to move together.
 */
#include "phone/PhoneMailPopWindow.h"

#include "phone/PhoneMotion.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace {

void SetGroupAlpha(platform::SceneObject* obj, float alpha) {
    if (!obj) return;
    if (auto* group = obj->GetComponent<platform::CanvasGroup>()) group->SetAlpha(alpha);
}

}  // namespace

void PhoneMailPopWindow::Start() {
    SetGroupAlpha(popWindow.Get(), 0);
}

void PhoneMailPopWindow::PopWindow() {
    platform::SceneObject* obj = popWindow.Get();
    // A window whose screen is hidden has nothing to show; it pops when it is popped again.
    if (!obj || !Owner()->ActiveInHierarchy()) return;
    ScaleMotion(obj, startSize, endSize, frameTime);
    // With the default frameTime of 15 the scale eases over 15 frames and the alpha over 30, so
    // the window reaches full size while still fading in.
    AlphaMotion(obj, 0, 1, frameTime * 2);
}

void PhoneMailPopWindow::ScaleMotion(platform::SceneObject* obj, platform::Vector3 startSize,
                                     platform::Vector3 endSize, int frame) {
    StartRoutine(Scale(obj, startSize, endSize, frame));
}

void PhoneMailPopWindow::AlphaMotion(platform::SceneObject* obj, float startVal, float endVal,
                                     int frame) {
    StartRoutine(Alpha(obj, startVal, endVal, frame));
}

platform::Routine PhoneMailPopWindow::Scale(platform::SceneObject* obj, platform::Vector3 from,
                                            platform::Vector3 to, int frame) {
    // The routine outlives this call by many frames, so it keeps a Ref rather than the raw pointer
    // and looks the object up at each step. The callback can capture target by reference because
    // target lives in this routine's frame until Steps has finished.
    platform::Ref<platform::SceneObject> target(obj);
    co_await PhoneMotion::Steps(
        [&target, from, to, frame](int t) {
            if (platform::SceneObject* o = target.Get()) {
                // z is written as 1 whatever the z of startSize and endSize.
                o->SetLocalScale({PhoneMotion::InOutSine(t, from.x, to.x, frame),
                                  PhoneMotion::InOutSine(t, from.y, to.y, frame), 1});
            }
        },
        frame, waitFrame);
}

platform::Routine PhoneMailPopWindow::Alpha(platform::SceneObject* obj, float from, float to,
                                            int frame) {
    platform::Ref<platform::SceneObject> target(obj);
    co_await PhoneMotion::Steps(
        [&target, from, to, frame](int t) {
            SetGroupAlpha(target.Get(), PhoneMotion::InOutSine(t, from, to, frame));
        },
        frame, waitFrame);
}

void PhoneMailPopWindow::Bind(platform::Binder& b) {
    b.Ref("popWindow", popWindow);
    b.Value("waitFrame", waitFrame);
    b.Value("frameTime", frameTime);
    b.Value("startSize", startSize);
    b.Value("endSize", endSize);
}
