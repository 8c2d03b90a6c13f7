#pragma once

#include "platform/core/Component.h"

namespace platform {
class Binder;
}

// A spinning and blinking icon. It counts the clock's seconds, not frames, so it turns and
// blinks at the same pace whatever the frame rate.
class FlickerRotation final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    bool isRotation = true;
    bool isFlicker = true;
    float rotationSpeed = 1;  // degrees a second
    float flickerSpeed = 1;
    bool act = true;

protected:
    void Update() override;
};
