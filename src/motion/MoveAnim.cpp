/*
 * The constructor fixes the start and end of the move, and the update hooks then write position
 * and scale together, so a pure move holds its scale and a pure scaling its place. A target that
 * is gone makes the updates do nothing.
 */
#include "motion/MoveAnim.h"

#include "platform/math/Mathf.h"

MoveAnim::MoveAnim(platform::SceneObject* object, Mode mode, int value, Easing easingKind)
    : target(object), easing(easingKind) {
    if (object) {
        moveFrom = object->LocalPosition();
        scaleFrom = object->LocalScale();
    }
    const float v = static_cast<float>(value);
    switch (mode) {
        case Mode::X:
            moveTo = {v, 0, 0};
            scaleTo = scaleFrom;
            break;
        case Mode::Y:
            moveTo = {0, -v, 0};
            scaleTo = scaleFrom;
            break;
        case Mode::Scale:
            scaleTo = {v / 100.0f, v / 100.0f, 1};
            moveTo = moveFrom;
            break;
    }
}

void MoveAnim::Add(const std::shared_ptr<MoveAnim>& anim) {
    if (!anim || anim->IsEnded()) return;
    // The absorbed move is stopped first so that two routines do not write the same object; its
    // targets remain readable. X to 100 absorbing Y to 50 ends at (100, -50, 0).
    anim->Cancel();
    moveTo += anim->moveTo;
    // Scale 1 means no change, so just the difference from 1 is added: 1.2 and 1.5 make 1.7.
    scaleTo += anim->scaleTo - platform::Vector3::One();
}

void MoveAnim::Cancel() {
    StopRoutine();
    Finish();
}

void MoveAnim::UpdateInternal(float t) {
    // The clamp stops an overshooting curve at the target.
    const float e = platform::Mathf::Clamp01(EaseMove(easing, t));
    platform::SceneObject* o = target.Get();
    if (!o) return;
    o->SetLocalPosition(moveFrom + (moveTo - moveFrom) * e);
    o->SetLocalScale(scaleFrom + (scaleTo - scaleFrom) * e);
}

void MoveAnim::FinalUpdate() {
    platform::SceneObject* o = target.Get();
    if (!o) return;
    o->SetLocalPosition(moveTo);
    o->SetLocalScale(scaleTo);
}

void MoveAnim::FinishInternal() {
    target.Reset();
}
