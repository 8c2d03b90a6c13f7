#pragma once

#include "phone/PhoneEasedMotion.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class SceneObject;
}  // namespace platform

// The position twin of PhoneAlphaMotion: eases the local y of `rect` (x and z kept) with the
// same steps and curve. Nothing in the story starts it; it does nothing on its own.
class PhoneRectMotion final : public PhoneEasedMotion {
public:
    PhoneRectMotion() : PhoneEasedMotion(0) {}

    // Stops the last motion; the position stays where it was.
    void Clear() { StopLast(); }

    void Bind(platform::Binder& b);

    platform::Ref<platform::SceneObject> rect;

protected:
    void Write(float value) override;
};
