#pragma once

#include "motion/effects/OwnMaterialComponent.h"
#include "platform/anim/Animatable.h"

namespace platform {
class Binder;
}  // namespace platform

// Copies the crumble fields into the image's own material each frame; clips animate them.
class CrumbleAnimationController : public OwnMaterialComponent, public platform::Animatable {
public:
    float range = 0;
    float blur = 1;
    bool onTime = true;
    bool onRadial = true;

    // Writes the fields into the material.
    void Apply();
    void BindAnimated(platform::AnimatedFields& f) override;
    void Bind(platform::Binder& b);

protected:
    void LateUpdate() override { Apply(); }
};
