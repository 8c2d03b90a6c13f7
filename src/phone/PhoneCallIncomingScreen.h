#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace platform {
class Binder;
class Image;
}  // namespace platform

// The incoming-call screen's accept button: white while it rings, pressed-grey with a halo that
// grows and fades (InOutSine over the given frames) when the call is taken.
class PhoneCallIncomingScreen final : public platform::Component {
public:
    void Default();
    void PushIconMotion(int frame);
    void ActAlphaAndScaleMotion(platform::Image* image, platform::Vector3 startSize,
                                platform::Vector3 endSize, int frame);

    void Bind(platform::Binder& b);

    platform::Ref<platform::Image> acceptIcon;
    platform::Ref<platform::Image> halo;
    platform::Vector3 startSize{1, 1, 1};
    platform::Vector3 endSize{1.5f, 1.5f, 1};

private:
    platform::Routine Halo(platform::Image* image, platform::Vector3 from, platform::Vector3 to,
                           int frame);
};
