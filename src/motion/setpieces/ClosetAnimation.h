#pragma once

#include "platform/core/Component.h"

namespace platform {
class Animator;
class Binder;
class RectTransform;
}  // namespace platform

// The closet door set piece: plays "ClosetOpen".
class ClosetAnimation : public platform::Component {
public:
    platform::Animator* anim = nullptr;  // the object's own when not set
    platform::RectTransform* bgRect = nullptr;

    void SetAnim();
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
};
