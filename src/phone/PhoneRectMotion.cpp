#include "phone/PhoneRectMotion.h"

#include "phone/PhoneMotion.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"

void PhoneRectMotion::ShowMotion() {
    lastMotion = ActRectMotion(start, end, frameTime, 0);
}

void PhoneRectMotion::HideMotion(int waitFrame) {
    lastMotion = ActRectMotion(end, start, frameTime, waitFrame);
}

void PhoneRectMotion::Clear() {
    if (lastMotion) StopRoutine(lastMotion);
    lastMotion = {};
}

platform::RoutineHandle PhoneRectMotion::ActRectMotion(float startVal, float endVal, int frame,
                                                       int waitFrame) {
    return StartRoutine(Move(startVal, endVal, frame, waitFrame));
}

platform::Routine PhoneRectMotion::Move(float startVal, float endVal, int frame, int waitFrame) {
    PhoneRectMotion* self = this;
    co_await PhoneMotion::Steps(
        [self, startVal, endVal, frame](int t) {
            if (platform::SceneObject* o = self->rect.Get()) {
                platform::Vector3 p = o->LocalPosition();
                p.y = PhoneMotion::OutCubic(t, startVal, endVal, frame);
                o->SetLocalPosition(p);
            }
        },
        frame, waitFrame);
    lastMotion = {};
}

void PhoneRectMotion::Bind(platform::Binder& b) {
    b.Ref("rect", rect);
    b.Value("frameTime", frameTime);
    b.Value("start", start);
    b.Value("end", end);
}
