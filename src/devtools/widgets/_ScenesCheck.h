#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class Binder;
}

// A test component: reloads the active scene by its name waitTime seconds (scaled time) after
// it starts. The reloaded scene holds it again, so the reload repeats.
class _ScenesCheck final : public platform::Component {
public:
    float waitTime = 2;

    void Bind(platform::Binder& b);

protected:
    void Start() override;

private:
    platform::Routine Reload();
};
