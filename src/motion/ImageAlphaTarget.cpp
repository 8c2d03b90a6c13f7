/*
 * Looks the image up again on every call instead of keeping a pointer. When the reference yields
 * null, the getters answer 0 or false and the setters do nothing.
 */
#include "motion/ImageAlphaTarget.h"

float ImageAlphaTarget::GetAlpha() const {
    platform::Image* i = image.Get();
    return i ? i->GetColor().a : 0.0f;
}

void ImageAlphaTarget::SetAlpha(float alpha) {
    // Replaces the alpha alone, so a tint set elsewhere on the image survives the fade.
    if (platform::Image* i = image.Get()) i->SetColor(i->GetColor().WithAlpha(alpha));
}

bool ImageAlphaTarget::GetEnabled() const {
    platform::Image* i = image.Get();
    return i && i->Enabled();
}

void ImageAlphaTarget::SetEnabled(bool enabled) {
    if (platform::Image* i = image.Get()) i->SetEnabled(enabled);
}

void ImageAlphaTarget::ClearSprite() {
    if (platform::Image* i = image.Get()) i->SetSprite(nullptr);
}
