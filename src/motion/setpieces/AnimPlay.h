#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace platform {
class Animator;
class Binder;
}  // namespace platform

// Plays a clip by name on a player, and optionally one when it starts (the zoom and clock
// overlays).
class AnimPlay : public platform::Component {
public:
    platform::Animator* anim = nullptr;
    std::string animName;
    bool startPlay = false;

    void SetAnim(std::string_view name);
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void Start() override;
};
