/*
 * Declares the one-call way to create and start a cross-fade.
 */
#pragma once

#include <memory>

#include "motion/CrossFadeAnim.h"

// Starts cross-fades of the routine family.
class CrossFadeAnimExt {
public:
    // With a null host or a frame count of 0 or less, the returned fade has already ended, its end
    // colours written.
    static std::shared_ptr<CrossFadeAnim> StartCrossFade(platform::Component* host,
                                                         platform::SpriteRenderer* front,
                                                         platform::SpriteRenderer* back,
                                                         bool isFocusToFront,
                                                         bool isBackAlwaysVisible, int frame);
};
