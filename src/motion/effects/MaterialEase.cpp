/*
 * Drives a float property from a coroutine that holds its arguments by value, so the material
 * stays alive until the routine ends even if its image drops it.
 */
#include "motion/effects/MaterialEase.h"

#include <utility>

#include "motion/Easing.h"
#include "platform/render/Material.h"

platform::Routine MaterialEase::Run(std::shared_ptr<platform::Material> material, int propertyId,
                                    float from, float to, int frames, int waitFrames,
                                    std::function<void()> onEnd, Follow follow) {
    material->SetFloat(propertyId, from);
    if (waitFrames > 0) co_await platform::Frames{waitFrames};
    int k = 0;
    // With frames 0 the body still runs once: k becomes 1, `to` is written, and the end action
    // follows a frame later. The curve is thus never asked for a length of 0.
    while (frames >= k) {
        ++k;
        material->SetFloat(propertyId, k <= frames ? Easing::InOutSine(k, from, to, frames) : to);
        if (follow.id >= 0) {
            material->SetFloat(
                follow.id, k <= frames ? Easing::InOutSine(k, follow.from, 1.0f, frames) : 1.0f);
        }
        co_await platform::NextFrame{};
    }
    material->SetFloat(propertyId, to);
    if (onEnd) onEnd();
}
