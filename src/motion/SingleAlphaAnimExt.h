#pragma once

#include <memory>

#include "motion/SingleAlphaAnim.h"

// Starts alpha fades of the routine family.
class SingleAlphaAnimExt {
public:
    // Fades the target to value / 1000 over frame frames as a routine of host.
    static std::shared_ptr<SingleAlphaAnim> StartSingleAlpha(platform::Component* host,
                                                             platform::SpriteRenderer* target,
                                                             int frame, int value);
    static std::shared_ptr<SingleAlphaAnim> StartSingleAlpha(platform::Component* host,
                                                             platform::Image* target, int frame,
                                                             int value);
};
