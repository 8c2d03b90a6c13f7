#include "phone/PhoneAlphaMotion.h"

#include "phone/PhoneMotion.h"
#include "platform/assets/Binder.h"
#include "platform/ui/CanvasGroup.h"

void PhoneAlphaMotion::ShowMotion() {
    lastFade = ActRectMotion(start, end, frameTime, 0);
}

void PhoneAlphaMotion::HideMotion(int waitFrame) {
    lastFade = ActRectMotion(end, start, frameTime, waitFrame);
}

void PhoneAlphaMotion::Clear() {
    if (lastFade) StopRoutine(lastFade);
    lastFade = {};
    if (platform::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0);
}

platform::RoutineHandle PhoneAlphaMotion::ActRectMotion(float startVal, float endVal, int frame,
                                                        int waitFrame) {
    return StartRoutine(Fade(startVal, endVal, frame, waitFrame));
}

platform::Routine PhoneAlphaMotion::Fade(float startVal, float endVal, int frame, int waitFrame) {
    PhoneAlphaMotion* self = this;
    co_await PhoneMotion::Steps(
        [self, startVal, endVal, frame](int t) {
            if (platform::CanvasGroup* group = self->canvasGroup.Get()) {
                group->SetAlpha(PhoneMotion::OutCubic(t, startVal, endVal, frame));
            }
        },
        frame, waitFrame);
    // Whichever fade is the last one now, it is forgotten when any fade ends.
    lastFade = {};
}

void PhoneAlphaMotion::Bind(platform::Binder& b) {
    b.Ref("canvasGroup", canvasGroup);
    b.Value("frameTime", frameTime);
    b.Value("start", start);
    b.Value("end", end);
}
