#pragma once

#include "motion/Anim.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/SpriteRenderer.h"

// Cross-fades two sprite renderers: towards the front one (front 0 -> 1, back 1 -> 1 or 0) or
// away from it (front 1 -> 0, back 1 or 0 -> 1). The renderers keep their own r, g and b.
class CrossFadeAnim final : public Anim {
public:
    CrossFadeAnim(platform::SpriteRenderer* front, platform::SpriteRenderer* back,
                  bool isFocusToFront, bool isBackAlwaysVisible);

    platform::Ref<platform::SpriteRenderer> frontSp;
    platform::Ref<platform::SpriteRenderer> backSp;
    platform::Color frontSpFromColor;
    platform::Color frontSpToColor;
    platform::Color backSpFromColor;
    platform::Color backSpToColor;
    bool isFocusToFront = false;

protected:
    void UpdateInternal(float t) override;
    void FinalUpdate() override;
    void FinishInternal() override;
};
