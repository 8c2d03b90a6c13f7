/*
 * Builds a fade for a sprite renderer or an image, starts it on host and hands it back. The
 * constructor reads the start colour before Start is called, so the fade begins from the colour at
 * the time of the call.
 */
#include "motion/SingleAlphaAnimExt.h"

std::shared_ptr<SingleAlphaAnim> SingleAlphaAnimExt::StartSingleAlpha(
    platform::Component* host, platform::SpriteRenderer* target, int frame, int value) {
    auto anim = std::make_shared<SingleAlphaAnim>(target, value);
    anim->Start(host, frame);
    return anim;
}

std::shared_ptr<SingleAlphaAnim> SingleAlphaAnimExt::StartSingleAlpha(platform::Component* host,
                                                                      platform::Image* target,
                                                                      int frame, int value) {
    auto anim = std::make_shared<SingleAlphaAnim>(target, value);
    anim->Start(host, frame);
    return anim;
}
