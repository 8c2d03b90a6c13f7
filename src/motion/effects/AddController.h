#pragma once

#include <memory>

#include "platform/anim/Animatable.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {
class Binder;
class Graphic;
class Material;
class Texture;
}  // namespace platform

// Copies its colour and texture into the image's own material each frame, and puts its own
// rectangle at `vec`; clips animate the fields.
class AddController : public platform::Component, public platform::Animatable {
public:
    platform::Graphic* image = nullptr;
    platform::Color color = platform::Color::White();
    std::shared_ptr<platform::Texture> tex;
    platform::Vector3 vec;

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
