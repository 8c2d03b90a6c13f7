/*
 * Blends a colour from the target's current one to the same colour with another alpha and writes
 * it to whichever of the two references is live. The constructors fix both ends, so a colour set
 * elsewhere during the fade is overwritten at the next step.
 */
#include "motion/SingleAlphaAnim.h"

SingleAlphaAnim::SingleAlphaAnim(platform::SpriteRenderer* renderer, int value) : sp(renderer) {
    if (renderer) colorFrom = renderer->GetColor();
    colorTo = colorFrom.WithAlpha(static_cast<float>(value) / 1000.0f);
}

SingleAlphaAnim::SingleAlphaAnim(platform::Image* image, int value) : img(image) {
    if (image) colorFrom = image->GetColor();
    colorTo = colorFrom.WithAlpha(static_cast<float>(value) / 1000.0f);
}

void SingleAlphaAnim::Write(const platform::Color& c) {
    if (platform::SpriteRenderer* r = sp.Get()) {
        r->SetColor(c);
    } else if (platform::Image* i = img.Get()) {
        i->SetColor(c);
    }
}

void SingleAlphaAnim::UpdateInternal(float t) {
    Write(platform::Color::Lerp(colorFrom, colorTo, t));
}

// Writes colorTo itself instead of a blend, so the end state does not depend on the last t.
void SingleAlphaAnim::FinalUpdate() {
    const bool shown = colorTo.a > 0.0f;
    if (platform::SpriteRenderer* r = sp.Get()) {
        r->SetColor(colorTo);
        r->SetEnabled(shown);
        if (!shown) r->SetSprite(nullptr);
    } else if (platform::Image* i = img.Get()) {
        i->SetColor(colorTo);
        i->SetEnabled(shown);
        if (!shown) i->SetSprite(nullptr);
    }
}

void SingleAlphaAnim::FinishInternal() {
    sp.Reset();
    img.Reset();
}
