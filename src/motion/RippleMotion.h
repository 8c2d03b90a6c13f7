#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace platform {
class Binder;
class SceneObject;
}  // namespace platform

class Gradation;

// Expanding rings that a choice button sends out when it is decided. The image on the
// component's own object is only the rings' pattern and stays hidden; each ring is a copy of it
// with a corner gradient in the ripple colours, growing faster and faster while it fades, and is
// destroyed when it has faded.
class RippleMotion final : public platform::Component {
public:
    // Emits rippleSum rings, intervalFrame frames apart.
    void ShowMotion();
    void Bind(platform::Binder& b);

    int rippleSum = 3;
    std::vector<platform::Color> rippleColors;
    int intervalFrame = 0;
    int frameTime = 0;
    float startScaleRange = 0;
    float endScaleRange = 4;

protected:
    void Awake() override;

private:
    platform::Routine Ring(platform::SceneObject* ring, Gradation* gradient, int wait);
};
