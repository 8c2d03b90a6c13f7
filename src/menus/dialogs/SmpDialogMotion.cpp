/*
 * Animates the dialog's layers by frame count: the blur through its ShaderController, the veil's
 * alpha, and the panel's alpha together with its height. Start puts the layers in their hidden
 * state; ShowMotion and HideMotion both go through Play, which runs the same motions with their
 * ends swapped. With the default values the panel's unfolding takes 1 + 10 + 16 = 27 frames, which
 * fits in the 30 frames the controller waits before destroying the dialog. Longer settings need
 * that wait checked.
 */
#include "menus/dialogs/SmpDialogMotion.h"

#include "menus/host/MenuManager.h"
#include "motion/Easing.h"
#include "motion/effects/ShaderController.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace {

// Replaces only the alpha, so an image keeps its colour.
void SetAlpha(platform::Image* image, platform::CanvasGroup* group, float alpha) {
    if (image) {
        platform::Color c = image->GetColor();
        c.a = alpha;
        image->SetColor(c);
    }
    if (group) group->SetAlpha(alpha);
}

}  // namespace

void SmpDialogMotion::Awake() {
    // The blur shows the story picture (the first render target: the story screen, or the title
    // movie behind the title), not the menus drawn over it.
    if (blur && !blur->GetTexture()) blur->SetTexture(MenuManager::StoryTexture());
}

void SmpDialogMotion::Start() {
    if (blackBg) blackBg->SetColor(platform::Color(0, 0, 0, 0));
    if (dialogObj) dialogObj->SetAlpha(0);
    if (!blur) return;
    auto* shader = blur->Owner()->GetComponent<ShaderController>();
    // The controller's material is preferred because Play drives the blur through that controller;
    // the picture's own material is the fallback.
    platform::Material* material =
        shader && shader->GetMaterial() ? shader->GetMaterial().get() : blur->GetMaterial().get();
    if (!material) return;
    material->SetFloat("_Blur", 0);
    material->SetFloat("_OnMask", 0);
}

void SmpDialogMotion::ShowMotion() {
    Play(true);
}

void SmpDialogMotion::HideMotion() {
    Play(false);
}

void SmpDialogMotion::Play(bool open) {
    // Closing during the opening would otherwise leave two routines writing the same alpha and
    // height each frame. The new routines begin at the fixed end values, not at the point the old
    // ones had reached.
    StopAllRoutines();
    if (blur) {
        if (auto* shader = blur->Owner()->GetComponent<ShaderController>()) {
            if (open) {
                shader->SetEasing(0, blurMaxVal, bgMotionFrame);
            } else {
                shader->SetEasing(blurMaxVal, 0, bgMotionFrame);
            }
        }
        // Without a picture to blur (no story target yet) it would cover the screen in white.
        if (!blur->GetTexture()) blur->SetEnabled(false);
    }
    if (blackBg) {
        // By default the veil goes from 0 to 0.4 on opening and from 0.4 to 0 on closing, without
        // a delay.
        StartRoutine(AlphaMotion(blackBg->Owner(), open ? bgMotionStart : bgMotionEnd,
                                 open ? bgMotionEnd : bgMotionStart, bgMotionFrame, 0));
    }
    if (dialogObj) {
        // The panel's delay applies both ways: it appears after the background has begun to
        // darken, and on closing it stays for that delay while the background already fades.
        StartRoutine(AlphaMotion(dialogObj->Owner(), open ? 0.f : 1.f, open ? 1.f : 0.f,
                                 dialogMotionFrame, dialogMotionWaitFrame));
        StartRoutine(Unfold(open, dialogMotionFrame, dialogMotionWaitFrame));
    }
}

platform::Routine SmpDialogMotion::AlphaMotion(platform::SceneObject* target, float start,
                                               float end, int frames, int wait) {
    auto* image = target->GetComponent<platform::Image>();
    auto* group = target->GetComponent<platform::CanvasGroup>();
    // Set before the wait, so the target holds its start value throughout the delay.
    SetAlpha(image, group, start);
    co_await platform::Frames{wait};
    // k runs to frames + 1, so 15 frames make 16 steps; the assignment after the loop then lands
    // exactly on end.
    for (int k = 1; k <= frames + 1; ++k) {
        const float v = Easing::InOutSine(k, start, end, frames);
        // Where a group exists it alone is eased; an image on the same object takes just the start
        // and end values.
        if (group) {
            group->SetAlpha(v);
        } else {
            SetAlpha(image, nullptr, v);
        }
        co_await platform::NextFrame{};
    }
    SetAlpha(image, group, end);
}

platform::Routine SmpDialogMotion::Unfold(bool open, int frames, int wait) {
    // One frame passes first so that the layout can fit the background to the texts before its
    // size is read.
    co_await platform::NextFrame{};
    platform::RectTransform* panel = platform::RectTransform::Of(dialogObj->Owner());
    if (!panel) co_return;
    // The open size comes from the background because the panel's own height is what this routine
    // changes. Without a background the panel's current height counts as full.
    if (dialogBgObj) panel->SetSizeDelta(dialogBgObj->GetRect().size());
    const float full = panel->SizeDelta().y;
    const float start = open ? 0 : full;
    const float end = open ? full : 0;
    // Only the height moves; the width is read back each time and kept.
    auto setHeight = [panel](float h) { panel->SetSizeDelta({panel->SizeDelta().x, h}); };
    setHeight(start);
    co_await platform::Frames{wait};
    for (int k = 1; k <= frames + 1; ++k) {
        setHeight(Easing::InOutSine(k, start, end, frames));
        co_await platform::NextFrame{};
    }
    setHeight(end);
}

void SmpDialogMotion::Bind(platform::Binder& b) {
    b.Ref("blur", blur);
    b.Ref("blackBg", blackBg);
    b.Ref("dialogObj", dialogObj);
    b.Ref("dialogBgObj", dialogBgObj);
    b.Value("blurMaxVal", blurMaxVal);
    b.Value("bgMotionFrame", bgMotionFrame);
    b.Value("bgMotionStart", bgMotionStart);
    b.Value("bgMotionEnd", bgMotionEnd);
    b.Value("dialogMotionWaitFrame", dialogMotionWaitFrame);
    b.Value("dialogMotionFrame", dialogMotionFrame);
}
