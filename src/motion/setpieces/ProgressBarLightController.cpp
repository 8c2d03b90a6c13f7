/*
 * Moves the glint right by `speed` units in each LateUpdate and derives its image's fill from its
 * position relative to the filled part of the bar. Awake finds the image and sets ready, without
 * which the other callbacks do nothing. ResetGlint restores position, origin and fill, both at the
 * end of a run and on disabling.
 */
#include "motion/setpieces/ProgressBarLightController.h"

#include "motion/setpieces/MissingReference.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void ProgressBarLightController::Bind(platform::Binder& b) {
    b.OptionalRef("progressBarImage", progressBarImage);
    b.OptionalRef("loadingEffectTrans", loadingEffectTrans);
    b.Value("loadEffectEnable", loadEffectEnable);
    b.Value("speed", speed);
    b.Value("width", width);
}

void ProgressBarLightController::Awake() {
    if (loadingEffectTrans)
        loadingEffectImage = loadingEffectTrans->Owner()->GetComponent<platform::Image>();
    ready = progressBarImage && loadingEffectTrans && loadingEffectImage;
    if (!ready) {
        MissingReference::ReportWithObject(*this);
        return;
    }
    loadingEffectImage->SetFillOrigin(1);
    loadingEffectImage->SetFillAmount(0);
    rect = loadingEffectTrans->Owner()->LocalPosition();
}

void ProgressBarLightController::OnEnable() {
    if (!ready) return;
    // OnDisable has put the glint back by now, so a run cut short does not shift the start
    // position.
    rect = loadingEffectTrans->Owner()->LocalPosition();
    loadingEffectImage->SetFillOrigin(1);
    loadingEffectImage->SetFillAmount(0);
}

void ProgressBarLightController::OnDisable() {
    if (!ready) return;
    loadEffectEnable = true;
    ResetGlint();
}

void ProgressBarLightController::ResetGlint() {
    loadingEffectTrans->Owner()->SetLocalPosition(rect);
    loadingEffectImage->SetFillOrigin(1);
    loadingEffectImage->SetFillAmount(0);
}

void ProgressBarLightController::LateUpdate() {
    if (ready && loadEffectEnable) LoadingEffectScroll();
}

void ProgressBarLightController::LoadingEffectScroll() {
    const float f = progressBarImage->FillAmount();
    if (f < 0.08f) return;
    // With the default width and a fill of 0.5, e is 250: the glint shrinks once past x 275 and
    // starts over at 325.
    const float e = f * width;
    platform::SceneObject* glint = loadingEffectTrans->Owner();
    platform::Vector3 p = glint->LocalPosition();
    if (p.x >= e + 75) {
        ResetGlint();
        return;
    }
    p.x += speed;
    glint->SetLocalPosition(p);
    const float w = loadingEffectTrans->GetRect().width;
    platform::Image& g = *loadingEffectImage;
    if (p.x >= 25 && g.FillAmount() < 1 && g.FillOrigin() == 1) {
        g.SetFillAmount(g.FillAmount() + speed / w);
    } else if (g.FillAmount() == 1 && g.FillOrigin() == 1) {
        g.SetFillOrigin(0);
    } else if (p.x > e + 25) {
        if (g.FillOrigin() == 1) g.SetFillOrigin(0);
        // With w 50, a glint 50 units past e has 1 - 25 / 50 = 0.5 of its fill left.
        g.SetFillAmount(1 - (p.x - (e + 25)) / w);
    }
}
