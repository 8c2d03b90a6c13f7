#pragma once

#include <memory>

#include "platform/anim/Animatable.h"
#include "platform/core/Component.h"

namespace platform {
class Binder;
class Graphic;
class Material;
}  // namespace platform

// Copies the chromatic-aberration fields into the image's own material each frame; clips
// animate them.
class ChromaticAberrationController : public platform::Component, public platform::Animatable {
public:
    platform::Graphic* image = nullptr;
    float size = 0.01f;
    bool onMask = true;
    float maskBlur = 10;
    float maskSize = 1;

    // Writes the fields into the material.
    void Apply();
    const std::shared_ptr<platform::Material>& GetMaterial() const { return material; }
    void BindAnimated(platform::AnimatedFields& f) override;
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void LateUpdate() override { Apply(); }

private:
    std::shared_ptr<platform::Material> material;
};
