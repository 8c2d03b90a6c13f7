/*
 * Hands a list of clips to the object's animator at Awake, so that SetAnim can later play one of
 * them by name. The animator is added when the object has none.
 */
#include "motion/setpieces/AnimationClipController.h"

#include "content/Util.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"

void AnimationClipController::Bind(platform::Binder& b) {
    b.Value("animClip", animClip);
}

void AnimationClipController::Awake() {
    if (animClip.empty()) {
        Util::LogErr(MissingClips);
        // Returning here leaves anim unset, so a later SetAnim has no player and does nothing.
        return;
    }
    anim = Owner()->GetComponent<platform::Animator>();
    if (!anim) anim = Owner()->AddComponent<platform::Animator>();
    // Clips already on the animator win: the list is then not added, not even in part.
    if (anim->ClipCount() != 0) return;
    for (const auto& clip : animClip) {
        if (clip) anim->AddClip(clip, clip->Name());
    }
}

void AnimationClipController::SetAnim(std::string_view title) {
    if (anim) anim->Play(title);
}
