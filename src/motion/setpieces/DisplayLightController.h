#pragma once

#include "platform/core/Component.h"

namespace platform {
class Binder;
class Graphic;
}  // namespace platform

// A screen's glow: while switched on, its image's alpha follows |sin(t) x peakToPeak| with t the
// engine's running time in seconds.
class DisplayLightController : public platform::Component {
public:
    platform::Graphic* image = nullptr;
    float peakToPeak = 0.2f;
    bool stopCoroutine = true;

    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    platform::Routine Light();

    bool ready = false;
    platform::RoutineHandle coroutine;
};
