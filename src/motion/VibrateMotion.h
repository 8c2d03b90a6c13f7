#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace platform {
class Binder;
}

// A jitter: every frame the object sits at its first place plus a fresh random offset of 0 to
// vibrateRangeX right and 0 to vibrateRangeY up. It never stops.
class VibrateMotion final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    float vibrateRangeX = 0;
    float vibrateRangeY = 0;

    const platform::Vector3& InitPos() const { return initPos_; }

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Vector3 initPos_;
    platform::Vector3 newPos_;
};
