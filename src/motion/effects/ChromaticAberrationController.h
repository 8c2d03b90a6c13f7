#pragma once

#include "motion/effects/ChromaticAberrationLook.h"
#include "motion/effects/OwnMaterialComponent.h"
#include "platform/anim/Animatable.h"

namespace platform {
class Binder;
}  // namespace platform

// Copies the chromatic-aberration fields into the image's own material each frame; clips
// animate them.
class ChromaticAberrationController : public OwnMaterialComponent,
                                      public platform::Animatable,
                                      public ChromaticAberrationLook {
public:
    // Writes the fields into the material.
    void Apply();
    void BindAnimated(platform::AnimatedFields& f) override;
    void Bind(platform::Binder& b);

protected:
    void LateUpdate() override { Apply(); }
};
