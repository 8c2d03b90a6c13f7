#include "presentation/Mask2.h"

#include <utility>

#include "motion/SingleAlphaAnimExt.h"
#include "platform/assets/Binder.h"
#include "platform/ui/Image.h"
#include "presentation/IMask2Listener.h"

void Mask2::Bind(platform::Binder& b) {
    b.Ref("mask", mask);
    b.OptionalRef("main", main);
}

void Mask2::Mode(AdvMask mode) {
    if (!mask) return;
    switch (mode) {
        case AdvMask::Blackleft:
        case AdvMask::Blackright:
        case AdvMask::Blackup:
        case AdvMask::Blackdown:
        case AdvMask::Black:
            mask->SetColor({0, 0, 0, 1});
            break;
        case AdvMask::White:
            mask->SetColor({1, 1, 1, 1});
            break;
        case AdvMask::Red:
        case AdvMask::Blood:
            mask->SetColor({1, 0, 0, 1});
            break;
        case AdvMask::Undefined:
            break;
    }
}

void Mask2::Show(int32_t frame, bool clearNot, FadeCallback callback) {
    if (!mask) return;
    // The older fade stops where its end would have left the image; only this one is handled.
    if (anim) anim->End();
    hidePending = false;
    pendingCallback = nullptr;
    mask->SetColor(mask->GetColor().WithAlpha(0));
    mask->SetEnabled(true);
    fadeCallback = std::move(callback);
    isFadeOut = true;
    noClear = clearNot;
    anim = SingleAlphaAnimExt::StartSingleAlpha(this, mask, frame, 1000);
}

void Mask2::Hide(int32_t frame, FadeCallback callback) {
    if (!mask) return;
    if (anim) {
        // Carried out when the running fade ends; a later Hide replaces an earlier one.
        hidePending = true;
        pendingFrame = frame;
        pendingCallback = std::move(callback);
        return;
    }
    StartHide(frame, std::move(callback));
}

void Mask2::StartHide(int32_t frame, FadeCallback callback) {
    mask->SetColor(mask->GetColor().WithAlpha(1));
    fadeCallback = std::move(callback);
    isFadeOut = false;
    anim = SingleAlphaAnimExt::StartSingleAlpha(this, mask, frame, 0);
}

void Mask2::StopAnim() {
    hidePending = false;
    pendingCallback = nullptr;
    if (!anim) return;
    anim->End();
    anim = nullptr;
}

void Mask2::Update() {
    EndFinishedFade();
}

bool Mask2::EndFinishedFade() {
    if (!anim || !anim->IsEnded()) return false;
    const bool wasFadeOut = isFadeOut;
    if (!wasFadeOut) {
        mask->SetColor({0, 0, 0, 0});
        mask->SetEnabled(false);
    }
    IMask2Listener* adv = main.Get();
    if (wasFadeOut && !noClear) {
        if (adv) adv->ClearPictures();
        noClear = true;
    }
    FadeCallback callback = std::move(fadeCallback);
    fadeCallback = nullptr;
    anim = nullptr;
    if (callback) callback(wasFadeOut);
    if (hidePending) {
        hidePending = false;
        FadeCallback pending = std::move(pendingCallback);
        pendingCallback = nullptr;
        // After a fade to clear the screen is clear already: the waiting Hide only ends (and
        // calls back) on the next frame, without covering the screen again.
        Hide(wasFadeOut ? pendingFrame : 0, std::move(pending));
    }
    if (adv) adv->Next();
    return true;
}
