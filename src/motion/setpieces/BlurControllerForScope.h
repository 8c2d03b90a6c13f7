#pragma once

#include <memory>

#include "platform/anim/Animatable.h"
#include "platform/core/Component.h"

namespace platform {
class Binder;
class Graphic;
class Material;
}  // namespace platform

// The scope's blurred surroundings: copies its fields into its image's own material each frame;
// clips animate them.
class BlurControllerForScope : public platform::Component, public platform::Animatable {
public:
    platform::Graphic* image = nullptr;  // the object's own when not set
    float blur = 0.001f;                 // 0.001..10
    float rangeX = 1;                    // 0..2
    float rangeY = 1;                    // 0..2
    bool onMaskFlag = true;
    float maskBlur = 4;
    float size = 4;  // 0..5

    const std::shared_ptr<platform::Material>& GetMaterial() const { return material; }
    void BindAnimated(platform::AnimatedFields& f) override;
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::shared_ptr<platform::Material> material;
};
