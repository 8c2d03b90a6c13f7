#pragma once

#include "motion/effects/OwnMaterialComponent.h"
#include "platform/anim/Animatable.h"

namespace platform {
class Binder;
}  // namespace platform

// Copies the zoom fields into the image's own material each frame; clips animate them.
class ZoomController : public OwnMaterialComponent, public platform::Animatable {
public:
    float size = 1;
    float posX = 0;
    float posY = 0;

    // Writes the fields into the material.
    void Apply();
    void BindAnimated(platform::AnimatedFields& f) override;
    void Bind(platform::Binder& b);

protected:
    void LateUpdate() override { Apply(); }
};
