#pragma once

#include <memory>

#include "motion/effects/MaskType.h"
#include "platform/anim/Animatable.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace platform {
class Animator;
class Binder;
class Image;
class Material;
}  // namespace platform

// The lens and eyelid mask: a clip per mask type animates the shape fields, which are written
// into the mask image's material every frame after all updates (the material the image has; no
// copy is made).
class MaskController : public platform::Component, public platform::Animatable {
public:
    static constexpr float MinimumSize = 0.0001f;

    float blur = 1;           // 0.001..10
    float squareness = 0.5f;  // 0..10
    float width = 1;          // 0..3, written as at least MinimumSize
    float height = 1;         // 0..3, written as at least MinimumSize
    float posX = 0;           // -1..1
    float poxY = 0;           // -1..1
    platform::Color color = platform::Color::Black();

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
