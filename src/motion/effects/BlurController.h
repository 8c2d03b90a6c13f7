#pragma once

#include "motion/effects/OwnMaterialComponent.h"
#include "platform/anim/Animatable.h"

namespace platform {
class Binder;
}  // namespace platform

// Copies the blur fields into the image's own material each frame; clips animate them.
class BlurController : public OwnMaterialComponent, public platform::Animatable {
public:
    float blur = 1;
    float rangeX = 1;
    float rangeY = 1;
    bool onMask = true;
    float maskBlur = 10;
    float size = 1;

    // Writes the fields into the material.
    void Apply();
    void BindAnimated(platform::AnimatedFields& f) override;
    void Bind(platform::Binder& b);

protected:
    void LateUpdate() override { Apply(); }
};
