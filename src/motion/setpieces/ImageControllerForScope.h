#pragma once

#include "platform/anim/Animatable.h"
#include "platform/core/Component.h"

namespace platform {
class Binder;
class RectTransform;
}  // namespace platform

// Places and scales the scope's picture each frame from fields that clips animate.
class ImageControllerForScope : public platform::Component, public platform::Animatable {
public:
    platform::RectTransform* rect = nullptr;
    float imagePositionX = 0;  // -1500..1500
    float imagePositionY = 0;  // -700..700
    float imageScale = 1;      // 1..5

    void BindAnimated(platform::AnimatedFields& f) override;
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void LateUpdate() override;
};
