/*
 * Plays a named clip on the bound animator, or on the object's own when none was bound. Start
 * plays animName if startPlay is set; without an animator, SetAnim does nothing.
 */
#include "motion/setpieces/AnimPlay.h"

#include "platform/anim/Animator.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"

void AnimPlay::Bind(platform::Binder& b) {
    b.OptionalRef("anim", anim);
    b.Value("animName", animName);
    b.Value("startPlay", startPlay);
}

void AnimPlay::Awake() {
    if (!anim) anim = Owner()->GetComponent<platform::Animator>();
}

void AnimPlay::Start() {
    if (startPlay) SetAnim(animName);
}

void AnimPlay::SetAnim(std::string_view name) {
    if (anim) anim->Play(name);
}
