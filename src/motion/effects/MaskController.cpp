/*
 * Plays mask animations by letting clips move the shape fields and copying those to the material.
 * Awake finds the animator and material before Start may play the default type.
 */
#include "motion/effects/MaskController.h"

#include "motion/effects/EffectMaterial.h"
#include "motion/effects/MaskTypeExt.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"

void MaskController::Bind(platform::Binder& b) {
    b.OptionalRef("maskImage", maskImage);
    b.OptionalRef("anim", anim);
    b.Value("playOnAwake", playOnAwake);
    b.Value("maskType", maskType);
    BindShape(b);
}

void MaskController::BindAnimated(platform::AnimatedFields& f) {
    BindShapeAnimated(f);
}

void MaskController::Awake() {
    if (!anim) anim = Owner()->GetComponent<platform::Animator>();
    // Logs an error and leaves the material null when there is none; LateUpdate then skips its
    // writes, though clips can still be played.
    material = EffectMaterial::Existing(maskImage);
}

void MaskController::Start() {
    if (playOnAwake) PlayAnim(maskType);
}

void MaskController::PlayAnim(MaskType type) {
    if (maskImage) maskImage->SetEnabled(true);
    if (anim) anim->Play(MaskTypeExt::GetString(type));
}

void MaskController::Clear() {
    if (maskImage) maskImage->SetEnabled(false);
}

void MaskController::LateUpdate() {
    // A clip value of 0 for width or height reaches the shader as 0.0001.
    if (material) WriteShape(*material, MinimumSize);
}
