#pragma once

#include <memory>

#include "motion/effects/OwnMaterialComponent.h"
#include "platform/anim/Animatable.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {
class Binder;
class Texture;
}  // namespace platform

// Copies its colour and texture into the image's own material each frame, and puts its own
// rectangle at `vec`; clips animate the fields.
class AddController : public OwnMaterialComponent, public platform::Animatable {
public:
    platform::Color color = platform::Color::White();
    std::shared_ptr<platform::Texture> tex;
    platform::Vector3 vec;

    // Writes the fields into the material.
    void Apply();
    void BindAnimated(platform::AnimatedFields& f) override;
    void Bind(platform::Binder& b);

protected:
    void LateUpdate() override { Apply(); }
};
