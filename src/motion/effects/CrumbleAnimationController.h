#pragma once

#include <memory>

#include "platform/anim/Animatable.h"
#include "platform/core/Component.h"

namespace platform {
class Binder;
class Graphic;
class Material;
}  // namespace platform

// Copies the crumble fields into the image's own material each frame; clips animate them.
class CrumbleAnimationController : public platform::Component, public platform::Animatable {
public:
    platform::Graphic* image = nullptr;
    float range = 0;
    float blur = 1;
    bool onTime = true;
    bool onRadial = true;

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
