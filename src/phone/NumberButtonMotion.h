#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace platform {
class Binder;
class Image;
}  // namespace platform

// The ring that flashes over a passcode key when it is pressed: it grows from startSize to
// endSize and fades from opaque to clear over `frame` frames (InOutSine), then removes itself.
class NumberButtonMotion final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    platform::Ref<platform::Image> halo;
    platform::Vector3 startSize{1, 1, 1};
    platform::Vector3 endSize{1.6f, 1.6f, 1};
    int frame = 20;

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Routine Flash();
};
