#pragma once

#include <memory>

#include "motion/effects/MaskShape.h"
#include "motion/effects/MaskType.h"
#include "platform/anim/Animatable.h"
#include "platform/core/Component.h"

namespace platform {
class Animator;
class Binder;
class Image;
class Material;
}  // namespace platform

// The lens and eyelid mask: a clip per mask type animates the shape fields, which are written
// into the mask image's material every frame after all updates (the material the image has; no
// copy is made).
class MaskController : public platform::Component, public platform::Animatable, public MaskShape {
public:
    static constexpr float MinimumSize = 0.0001f;

    // The width and height go 0..3 and are written as at least MinimumSize.
    MaskController()
        : MaskShape(
              {.blur = 1, .squareness = 0.5f, .width = 1, .height = 1, .posX = 0, .poxY = 0}) {}

    platform::Image* maskImage = nullptr;
    platform::Animator* anim = nullptr;
    bool playOnAwake = false;
    MaskType maskType = MaskType::None;

    // Shows the mask and plays the clip named after the type (None names no clip).
    void PlayAnim(MaskType type);
    // Hides the mask; the clip and the writes go on unseen.
    void Clear();

    void BindAnimated(platform::AnimatedFields& f) override;
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    std::shared_ptr<platform::Material> material;
};
