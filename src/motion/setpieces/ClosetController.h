#pragma once

#include "platform/anim/Animatable.h"
#include "platform/core/Component.h"

namespace platform {
class Binder;
class RectTransform;
}  // namespace platform

// A closet door: its rectangle's width follows `width` each frame; the clip animates it.
class ClosetController : public platform::Component, public platform::Animatable {
public:
    platform::RectTransform* rect = nullptr;  // the object's own when not set
    float width = 1;                          // 0..1280

    void BindAnimated(platform::AnimatedFields& f) override;
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void LateUpdate() override;
};
