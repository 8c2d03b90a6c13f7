/*
 * Plays one of two door clips and feeds shader values to two materials, one for the blurred
 * background and one for the mask. Awake gives each image its own material, a clip changes the
 * fields through BindAnimated, and LateUpdate writes them out while useMaterial is on. The two
 * materials are set up together or not at all. SetAnim needs only the animator, so it works
 * without them.
 */
#include "motion/setpieces/ElevatorAnimation.h"

#include "motion/effects/EffectMaterial.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Image.h"

void ElevatorAnimation::Bind(platform::Binder& b) {
    b.OptionalRef("blurImage", blurImage);
    b.OptionalRef("maskImage", maskImage);
    b.Value("useMaterial", useMaterial);
    b.Value("bgBlur", bgBlur);
    b.Value("bgRangeX", bgRangeX);
    b.Value("bgRangeY", bgRangeY);
    b.Value("maskBur", maskBur);
    b.Value("maskSquareness", maskSquareness);
    b.Value("maskWidth", maskWidth);
    b.Value("maskHeight", maskHeight);
    b.Value("maskPosX", maskPosX);
    b.Value("maskPoxY", maskPoxY);
    b.Value("color", color);
}

void ElevatorAnimation::BindAnimated(platform::AnimatedFields& f) {
    f.Float("bgBlur", bgBlur);
    f.Float("bgRangeX", bgRangeX);
    f.Float("bgRangeY", bgRangeY);
    f.Float("maskBur", maskBur);
    f.Float("maskSquareness", maskSquareness);
    f.Float("maskWidth", maskWidth);
    f.Float("maskHeight", maskHeight);
    f.Float("maskPosX", maskPosX);
    f.Float("maskPoxY", maskPoxY);
    f.Color("color", color);
    // A clip can switch the writing itself; while it is off, this class leaves the materials with
    // the values last written.
    f.Bool("useMaterial", useMaterial);
}

void ElevatorAnimation::Awake() {
    // Fetched before the early return below, so the door clip still plays when an image has no
    // material.
    anim = Owner()->GetComponent<platform::Animator>();
    // Both images must have a material before either is replaced.
    if (!EffectMaterial::Existing(blurImage) || !EffectMaterial::Existing(maskImage)) return;
    blurMaterial = EffectMaterial::MakeOwn(blurImage);
    maskMaterial = EffectMaterial::MakeOwn(maskImage);
    // Written once here and not by LateUpdate, so a clip on this part cannot change it.
    blurMaterial->SetFloat("_OnMask", 0);
}

// A value other than ElevatorOpen_Hollin plays the "ElevatorOpen_Dorran" clip.
void ElevatorAnimation::SetAnim(ElevatorType type) {
    if (anim)
        anim->Play(type == ElevatorType::ElevatorOpen_Hollin ? "ElevatorOpen_Hollin"
                                                             : "ElevatorOpen_Dorran");
}

void ElevatorAnimation::LateUpdate() {
    if (!useMaterial || !blurMaterial || !maskMaterial) return;
    // Looked up once, on the first call that gets here. The indexes 0 to 8 below depend on this
    // order, so a new property belongs at the end.
    static const int ids[] = {
        platform::Shader::PropertyToID("_Blur"),      platform::Shader::PropertyToID("_RangeX"),
        platform::Shader::PropertyToID("_RangeY"),    platform::Shader::PropertyToID("_Squareness"),
        platform::Shader::PropertyToID("_Width"),     platform::Shader::PropertyToID("_Height"),
        platform::Shader::PropertyToID("_PositionX"), platform::Shader::PropertyToID("_PositionY"),
        platform::Shader::PropertyToID("_Color"),
    };
    blurMaterial->SetFloat(ids[0], bgBlur);
    blurMaterial->SetFloat(ids[1], bgRangeX);
    blurMaterial->SetFloat(ids[2], bgRangeY);
    // Both materials have a "_Blur" property and share its id: the background takes bgBlur and the
    // mask takes maskBur.
    maskMaterial->SetFloat(ids[0], maskBur);
    maskMaterial->SetFloat(ids[3], maskSquareness);
    maskMaterial->SetFloat(ids[4], maskWidth);
    maskMaterial->SetFloat(ids[5], maskHeight);
    maskMaterial->SetFloat(ids[6], maskPosX);
    maskMaterial->SetFloat(ids[7], maskPoxY);
    maskMaterial->SetColor(ids[8], color);
}
