#pragma once

#include "motion/Anim.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

// Fades the colour of one sprite renderer or interface image to an alpha. At its end the target
// is shown exactly when the end alpha is above 0; a target faded out loses its sprite.
class SingleAlphaAnim final : public Anim {
public:
    // value: the end alpha in thousandths. Both colours start as the target's colour.
    SingleAlphaAnim(platform::SpriteRenderer* sp, int value);
    SingleAlphaAnim(platform::Image* img, int value);

    platform::Ref<platform::SpriteRenderer> sp;
    platform::Ref<platform::Image> img;
    platform::Color colorFrom;
    platform::Color colorTo;

protected:
    void UpdateInternal(float t) override;
    void FinalUpdate() override;
    void FinishInternal() override;

private:
    void Write(const platform::Color& c);
};
