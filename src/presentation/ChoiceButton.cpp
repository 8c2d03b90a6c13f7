/*
 * Fills in a choice button and starts the motions that take it away. The static helpers work on
 * the button's scene object, which must not be null, and skip motions it does not have. They write
 * a motion's settings before starting it.
 */
#include "presentation/ChoiceButton.h"

#include "motion/AlphaMotion.h"
#include "motion/RectMotion.h"
#include "motion/RippleMotion.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void ChoiceButton::Bind(platform::Binder& b) {
    b.Ref("bgImage", bgImage);
    b.Ref("choiceText", choiceText);
    b.OptionalRef("rippleMotion", rippleMotion);
}

void ChoiceButton::ShowEntry(const std::string& text, bool readColoured,
                             const platform::Color& readColor, const platform::Color& bgColor) {
    if (platform::Text* t = choiceText.Get()) {
        t->SetText(text);
        // Otherwise the text keeps the colour it already has.
        if (readColoured) t->SetColor(readColor);
    }
    if (platform::Image* bg = bgImage.Get()) bg->SetColor(bgColor);
}

RectMotion* ChoiceButton::BackgroundMotion(platform::SceneObject* button) {
    auto* parts = button->GetComponent<ChoiceButton>();
    platform::Image* bg = parts ? parts->bgImage.Get() : nullptr;
    return bg ? bg->Owner()->GetComponent<RectMotion>() : nullptr;
}

void ChoiceButton::HideUnchosen(platform::SceneObject* button, int wait, float fromAlpha) {
    if (RectMotion* rect = BackgroundMotion(button)) {
        // Both motions get the same wait, so the folding and the fade start together.
        rect->waitFrame = wait;
        rect->HideMotion();
    }
    if (auto* alpha = button->GetComponent<AlphaMotion>()) {
        alpha->waitFrame = wait;
        alpha->start = fromAlpha;
        alpha->end = 0;
        alpha->ShowMotion();
    }
}

int ChoiceButton::FadeOutDecided(platform::SceneObject* button, int wait) {
    auto* alpha = button->GetComponent<AlphaMotion>();
    // With no fade to wait for, the caller's delay is already the whole time.
    if (!alpha) return wait;
    alpha->inputUnlock = true;
    alpha->start = 1;
    alpha->end = 0;
    alpha->waitFrame = wait;
    alpha->ShowMotion();
    // A wait of 10 and a frameTime of 20 give 30.
    return alpha->waitFrame + alpha->frameTime;
}
