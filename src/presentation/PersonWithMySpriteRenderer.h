#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class MySpriteRenderer;

namespace platform {
class Binder;
}  // namespace platform

// Animates a layered sprite renderer on the same object as a talking character: layers 0 to 2
// are the eyes (open, half, closed), which blink now and then; layers 3 to 5 the mouth, which
// flaps between frames 3 and 4 (5 stays off).
class PersonWithMySpriteRenderer final : public platform::Component {
public:
    static constexpr float BlinkWaitMin = 1.0f;
    static constexpr float BlinkWaitMax = 4.0f;
    static constexpr double BlinkStepSeconds = 1.0 / 30.0;
    static constexpr double MouthStepSeconds = 1.0 / 15.0;

    void Bind(platform::Binder& b);
    // Layers from..to (inclusive): only the target on.
    void RangedExclusiveEnable(int from, int to, int target);

    platform::Ref<MySpriteRenderer> spriteRenderer;

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Routine Blink();
    platform::Routine Mouth();
};
