/*
 * Runs one float from a start to an end value in a routine and hands each step to the subclass
 * through Write. ShowMotion and HideMotion swap the two ends and keep the handle for StopLast.
 */
#include "phone/PhoneEasedMotion.h"

#include "phone/PhoneMotion.h"
#include "platform/assets/Binder.h"

void PhoneEasedMotion::ShowMotion() {
    last = ActRectMotion(start, end, frameTime, 0);
}

void PhoneEasedMotion::HideMotion(int waitFrame) {
    last = ActRectMotion(end, start, frameTime, waitFrame);
}

void PhoneEasedMotion::StopLast() {
    if (last) StopRoutine(last);
    last = {};
}

// A direct caller has to keep the returned handle: the motion is not stored in last, so StopLast
// cannot stop it.
platform::RoutineHandle PhoneEasedMotion::ActRectMotion(float startVal, float endVal, int frame,
                                                        int waitFrame) {
    return StartRoutine(Ease(startVal, endVal, frame, waitFrame));
}

platform::Routine PhoneEasedMotion::Ease(float startVal, float endVal, int frame, int waitFrame) {
    PhoneEasedMotion* self = this;
    co_await PhoneMotion::Steps(
        [self, startVal, endVal, frame](int t) {
            self->Write(PhoneMotion::OutCubic(t, startVal, endVal, frame));
        },
        frame, waitFrame);
    // Whichever motion is the last one now, it is forgotten when any motion ends.
    last = {};
}

void PhoneEasedMotion::BindMotion(platform::Binder& b) {
    b.Value("frameTime", frameTime);
    b.Value("start", start);
    b.Value("end", end);
}
