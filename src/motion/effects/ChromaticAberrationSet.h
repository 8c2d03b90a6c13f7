#pragma once

#include "motion/effects/ChromaticAberrationLook.h"
#include "motion/effects/OwnMaterialComponent.h"

namespace platform {
class Binder;
}  // namespace platform

// Writes a fixed chromatic-aberration look into the image's own material once, when it starts.
class ChromaticAberrationSet : public OwnMaterialComponent, public ChromaticAberrationLook {
public:
    // Writes the fields into the material.
    void Apply();
    void Bind(platform::Binder& b);

protected:
    void Start() override { Apply(); }
};
