#pragma once

#include <memory>

#include "motion/effects/MaskShape.h"
#include "platform/anim/Animatable.h"
#include "platform/core/Component.h"

namespace platform {
class Binder;
class Graphic;
class Material;
}  // namespace platform

// The scope's lens: copies the shape fields into its image's material (as it is) each frame;
// clips animate them.
class MaskControllerForScope : public platform::Component,
                               public platform::Animatable,
                               public MaskShape {
public:
    // The width and height go 0..5 and are written as they are.
    MaskControllerForScope()
        : MaskShape(
              {.blur = 0.001f, .squareness = 10, .width = 3, .height = 3, .posX = 0, .poxY = 1}) {}

    platform::Graphic* image = nullptr;  // the object's own when not set

    void BindAnimated(platform::AnimatedFields& f) override;
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::shared_ptr<platform::Material> material;
};
