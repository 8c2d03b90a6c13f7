#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Image;
}  // namespace platform

// A grey pulse: the image's grey level rises from colorMin to colorMax and falls back, each half
// over intervalFrame + 1 frames, for as long as the object is active.
class ColorMotion final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    platform::Ref<platform::Image> image;
    int intervalFrame = 0;
    float colorMin = 0;
    float colorMax = 1;

protected:
    void Start() override;

private:
    platform::Routine Pulse();
    void Write(float grey);
};
