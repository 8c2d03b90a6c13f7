#pragma once

#include <memory>

#include "platform/anim/Animatable.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace platform {
class Binder;
class Graphic;
class Material;
}  // namespace platform

// The scope's lens: copies the shape fields into its image's material (as it is) each frame;
// clips animate them.
class MaskControllerForScope : public platform::Component, public platform::Animatable {
public:
    platform::Graphic* image = nullptr;  // the object's own when not set
    float blur = 0.001f;                 // 0.001..10
    float squareness = 10;               // 0..10
    float width = 3;                     // 0..5
    float height = 3;                    // 0..5
    float posX = 0;                      // -1..1
    float poxY = 1;                      // -1..1
    platform::Color color = platform::Color::Black();

    void BindAnimated(platform::AnimatedFields& f) override;
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::shared_ptr<platform::Material> material;
};
