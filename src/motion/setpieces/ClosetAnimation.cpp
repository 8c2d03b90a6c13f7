/*
 * Plays the single clip "ClosetOpen" on the bound animator, or on the object's own when none was
 * bound; without either, SetAnim does nothing.
 */
#include "motion/setpieces/ClosetAnimation.h"

#include "platform/anim/Animator.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

void ClosetAnimation::Bind(platform::Binder& b) {
    b.OptionalRef("anim", anim);
    b.OptionalRef("bgRect", bgRect);
}

void ClosetAnimation::Awake() {
    if (!anim) anim = Owner()->GetComponent<platform::Animator>();
}

void ClosetAnimation::SetAnim() {
    if (anim) anim->Play("ClosetOpen");
}
