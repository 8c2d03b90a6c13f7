#pragma once

#include "motion/effects/OwnMaterialComponent.h"
#include "platform/math/Color.h"

namespace platform {
class Binder;
}  // namespace platform

// Writes a fixed blend-colour look into the image's own material once, when it starts.
class BlendColorSet : public OwnMaterialComponent {
public:
    float range = 0;
    float alpha = 1;
    float srcFactor = 1;
    float dstFactor = 1;
    bool onMask = false;
    float blur = 10;
    float size = 1;
    bool onColor = false;
    platform::Color color = platform::Color::White();

    // Writes the fields into the material.
    void Apply();
    void Bind(platform::Binder& b);

protected:
    void Start() override { Apply(); }
};
