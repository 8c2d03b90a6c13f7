/*
 * Creates one cross-fade per call and starts it on the host.
 */
#include "motion/CrossFadeAnimExt.h"

std::shared_ptr<CrossFadeAnim> CrossFadeAnimExt::StartCrossFade(
    platform::Component* host, platform::SpriteRenderer* front, platform::SpriteRenderer* back,
    bool isFocusToFront, bool isBackAlwaysVisible, int frame) {
    // Start calls shared_from_this, so the object must already be in a shared pointer.
    auto anim = std::make_shared<CrossFadeAnim>(front, back, isFocusToFront, isBackAlwaysVisible);
    anim->Start(host, frame);
    return anim;
}
