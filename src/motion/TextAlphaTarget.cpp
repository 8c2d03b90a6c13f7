/*
 * Gives a fade access to a text's alpha and enabled flag; without a text, reads give 0 and false
 * and writes are skipped.
 */
#include "motion/TextAlphaTarget.h"

float TextAlphaTarget::GetAlpha() const {
    platform::Text* t = text.Get();
    return t ? t->GetColor().a : 0.0f;
}

void TextAlphaTarget::SetAlpha(float alpha) {
    if (platform::Text* t = text.Get()) t->SetColor(t->GetColor().WithAlpha(alpha));
}

bool TextAlphaTarget::GetEnabled() const {
    platform::Text* t = text.Get();
    return t && t->Enabled();
}

void TextAlphaTarget::SetEnabled(bool enabled) {
    if (platform::Text* t = text.Get()) t->SetEnabled(enabled);
}
