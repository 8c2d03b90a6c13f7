#pragma once

#include "motion/effects/OwnMaterialComponent.h"

namespace platform {
class Binder;
}  // namespace platform

// Writes a fixed chromatic-aberration look into the image's own material once, when it starts.
class ChromaticAberrationSet : public OwnMaterialComponent {
public:
    float size = 0.01f;
    bool onMask = true;
    float maskBlur = 10;
    float maskSize = 1;

    // Writes the fields into the material.
    void Apply();
    void Bind(platform::Binder& b);

protected:
    void Start() override { Apply(); }
};
