#pragma once

#include <memory>

#include "motion/setpieces/ElevatorType.h"
#include "platform/anim/Animatable.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace platform {
class Animator;
class Binder;
class Image;
class Material;
}  // namespace platform

// The elevator door set piece: its clip animates the blurred background and the lens-shaped
// mask, which it writes into the two images' own materials each frame while useMaterial is on.
class ElevatorAnimation : public platform::Component, public platform::Animatable {
public:
    float bgBlur = 1;          // 0.001..10
    float bgRangeX = 2;        // 0..2
    float bgRangeY = 1;        // 0..2
    float maskBur = 1;         // 0.001..10
    float maskSquareness = 0;  // 0..10
    float maskWidth = 1;       // 0..3
    float maskHeight = 3;      // 0..3
    float maskPosX = 0;        // -1..1
    float maskPoxY = 0;        // -1..1
    platform::Color color = platform::Color::Black();

    platform::Image* blurImage = nullptr;
    platform::Image* maskImage = nullptr;
    bool useMaterial = false;
    platform::Animator* anim = nullptr;

    void SetAnim(ElevatorType type);
    const std::shared_ptr<platform::Material>& BlurMaterial() const { return blurMaterial; }
    const std::shared_ptr<platform::Material>& MaskMaterial() const { return maskMaterial; }
    void BindAnimated(platform::AnimatedFields& f) override;
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::shared_ptr<platform::Material> blurMaterial;
    std::shared_ptr<platform::Material> maskMaterial;
};
