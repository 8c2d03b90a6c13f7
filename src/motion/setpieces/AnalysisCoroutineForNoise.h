#pragma once

#include "motion/effects/OwnMaterialComponent.h"
#include "platform/anim/Animatable.h"

namespace platform {
class Binder;
}  // namespace platform

// The analysis screen's noise: its image's own material gets a fixed noise when it starts and
// the size of the grain each frame.
class AnalysisCoroutineForNoise : public OwnMaterialComponent, public platform::Animatable {
public:
    AnalysisCoroutineForNoise() : OwnMaterialComponent(ImageLookup::BoundOnly) {}

    float size = 0.001f;

    void BindAnimated(platform::AnimatedFields& f) override;
    void Bind(platform::Binder& b);

protected:
    void Start() override;
    void LateUpdate() override;
};
