/*
 * Sets up a constant distortion at Start from one bound texture and fixed numbers.
 */
#include "motion/effects/DistortionTexSet.h"

#include "platform/assets/Binder.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

void DistortionTexSet::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("texture", texture);
}

void DistortionTexSet::Apply() {
    if (!material) return;
    material->SetTexture("_DistortionTex", texture);
    // The same strength that DistortionTexController reaches at 40 %: 40 * 0.1 / 100 = 0.04.
    material->SetFloat("_DistortionPower", 0.04f);
    material->SetFloat("_Size", 0.8f);
    material->SetFloat("_XShift", 0);
    material->SetFloat("_XSpeed", 1);
    material->SetFloat("_YShift", 0);
    material->SetFloat("_YSpeed", 1);
}
