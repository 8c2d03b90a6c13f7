/*
 * Computes both renderers' start and end colours once at construction, then blends between them as
 * Anim's routine supplies t. Anim writes the end colours before it drops the renderers.
 */
#include "motion/CrossFadeAnim.h"

CrossFadeAnim::CrossFadeAnim(platform::SpriteRenderer* front, platform::SpriteRenderer* back,
                             bool focusToFront, bool isBackAlwaysVisible)
    : frontSp(front), backSp(back), isFocusToFront(focusToFront) {
    // Both ends take the current r, g and b; the current alpha is replaced below, so a fade starts
    // from fixed alphas whatever was showing.
    if (front) frontSpFromColor = frontSpToColor = front->GetColor();
    if (back) backSpFromColor = backSpToColor = back->GetColor();
    // Used as the back's end alpha when fading to the front, and as its start alpha when fading
    // away.
    const float backHidden = isBackAlwaysVisible ? 1.0f : 0.0f;
    if (focusToFront) {
        frontSpFromColor.a = 0.0f;
        frontSpToColor.a = 1.0f;
        backSpFromColor.a = 1.0f;
        backSpToColor.a = backHidden;
    } else {
        frontSpFromColor.a = 1.0f;
        frontSpToColor.a = 0.0f;
        backSpFromColor.a = backHidden;
        backSpToColor.a = 1.0f;
    }
}

void CrossFadeAnim::UpdateInternal(float t) {
    if (platform::SpriteRenderer* f = frontSp.Get()) {
        f->SetColor(platform::Color::Lerp(frontSpFromColor, frontSpToColor, t));
    }
    if (platform::SpriteRenderer* b = backSp.Get()) {
        b->SetColor(platform::Color::Lerp(backSpFromColor, backSpToColor, t));
    }
}

void CrossFadeAnim::FinalUpdate() {
    if (platform::SpriteRenderer* f = frontSp.Get()) f->SetColor(frontSpToColor);
    if (platform::SpriteRenderer* b = backSp.Get()) b->SetColor(backSpToColor);
}

// With the references empty, a later FinalUpdate writes nothing.
void CrossFadeAnim::FinishInternal() {
    frontSp.Reset();
    backSp.Reset();
}
