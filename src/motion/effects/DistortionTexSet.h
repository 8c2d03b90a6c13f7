#pragma once

#include <memory>

#include "motion/effects/OwnMaterialComponent.h"

namespace platform {
class Binder;
class Texture;
}  // namespace platform

// Writes a fixed, gentle distortion into the image's own material once, when it starts.
class DistortionTexSet : public OwnMaterialComponent {
public:
    std::shared_ptr<platform::Texture> texture;

    void Apply();
    void Bind(platform::Binder& b);

protected:
    void Start() override { Apply(); }
};
