#pragma once

#include <memory>

#include "platform/anim/Animatable.h"
#include "platform/core/Component.h"

namespace platform {
class Binder;
class Graphic;
class Material;
}  // namespace platform

// Copies the zoom fields into the image's own material each frame; clips animate them.
class ZoomController : public platform::Component, public platform::Animatable {
public:
    platform::Graphic* image = nullptr;
    float size = 1;
    float posX = 0;
    float posY = 0;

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
