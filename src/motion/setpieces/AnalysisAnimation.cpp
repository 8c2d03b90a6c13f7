/*
 * Awake looks up the animator on the component's own object and Start plays "Analysis" on it;
 * without an animator nothing happens.
 */
#include "motion/setpieces/AnalysisAnimation.h"

#include "platform/anim/Animator.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"

void AnalysisAnimation::Bind(platform::Binder& b) {
    b.Value("analysisAnimationType", analysisAnimationType);
}

void AnalysisAnimation::Awake() {
    anim = Owner()->GetComponent<platform::Animator>();
}

void AnalysisAnimation::Start() {
    if (anim) anim->Play("Analysis");
}
