/*
 * Gives a fade access to a sprite renderer through a reference that is looked up again on each
 * call. Without a renderer the getters report alpha 0 and not enabled, and the setters do nothing.
 */
#include "motion/SpriteRendererAlphaTarget.h"

float SpriteRendererAlphaTarget::GetAlpha() const {
    platform::SpriteRenderer* r = renderer.Get();
    return r ? r->GetColor().a : 0.0f;
}

void SpriteRendererAlphaTarget::SetAlpha(float alpha) {
    if (platform::SpriteRenderer* r = renderer.Get()) r->SetColor(r->GetColor().WithAlpha(alpha));
}

bool SpriteRendererAlphaTarget::GetEnabled() const {
    platform::SpriteRenderer* r = renderer.Get();
    return r && r->Enabled();
}

void SpriteRendererAlphaTarget::SetEnabled(bool enabled) {
    if (platform::SpriteRenderer* r = renderer.Get()) r->SetEnabled(enabled);
}

void SpriteRendererAlphaTarget::ClearSprite() {
    if (platform::SpriteRenderer* r = renderer.Get()) r->SetSprite(nullptr);
}
