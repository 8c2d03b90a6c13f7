#include "motion/effects/MaskController.h"

#include <algorithm>

#include "motion/effects/EffectMaterial.h"
#include "motion/effects/MaskTypeExt.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Image.h"

void MaskController::Bind(platform::Binder& b) {
    b.OptionalRef("maskImage", maskImage);
    b.OptionalRef("anim", anim);
    b.Value("playOnAwake", playOnAwake);
    b.Value("maskType", maskType);
    b.Value("blur", blur);
    b.Value("squareness", squareness);
    b.Value("width", width);
    b.Value("height", height);
    b.Value("posX", posX);
    b.Value("poxY", poxY);
    b.Value("color", color);
}

void MaskController::BindAnimated(platform::AnimatedFields& f) {
    f.Float("blur", blur);
    f.Float("squareness", squareness);
    f.Float("width", width);
    f.Float("height", height);
    f.Float("posX", posX);
    f.Float("poxY", poxY);
    f.Color("color", color);
}

void MaskController::Awake() {
    if (!anim) anim = Owner()->GetComponent<platform::Animator>();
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
    if (!material) return;
    static const int ids[] = {
        platform::Shader::PropertyToID("_Blur"),      platform::Shader::PropertyToID("_Squareness"),
        platform::Shader::PropertyToID("_Width"),     platform::Shader::PropertyToID("_Height"),
        platform::Shader::PropertyToID("_PositionX"), platform::Shader::PropertyToID("_PositionY"),
        platform::Shader::PropertyToID("_Color"),
    };
    material->SetFloat(ids[0], blur);
    material->SetFloat(ids[1], squareness);
    material->SetFloat(ids[2], std::max(width, MinimumSize));
    material->SetFloat(ids[3], std::max(height, MinimumSize));
    material->SetFloat(ids[4], posX);
    material->SetFloat(ids[5], poxY);
    material->SetColor(ids[6], color);
}
