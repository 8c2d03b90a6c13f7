/*
 * Lets clips drive a crumble material. The fields are filled by the binder, changed by clips and
 * sent to the shader by Apply at every LateUpdate. Nothing here advances the effect by itself:
 * range moves only when a clip or other code changes it.
 */
#include "motion/effects/CrumbleAnimationController.h"

#include "motion/effects/EffectMaterial.h"
#include "platform/assets/Binder.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Graphic.h"

namespace {

int P(const char* name) {
    return platform::Shader::PropertyToID(name);
}

}  // namespace

void CrumbleAnimationController::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("range", range);
    b.Value("blur", blur);
    b.Value("onTime", onTime);
    b.Value("onRadial", onRadial);
}

void CrumbleAnimationController::BindAnimated(platform::AnimatedFields& f) {
    f.Float("range", range);
    f.Float("blur", blur);
    f.Bool("onTime", onTime);
    f.Bool("onRadial", onRadial);
}

void CrumbleAnimationController::Apply() {
    if (!material) return;
    static const int ids[] = {P("_Range"), P("_Blur"), P("_OnTime"), P("_OnRadial")};
    material->SetFloat(ids[0], range);
    material->SetFloat(ids[1], blur);
    // The two switches are written as floats, 1 for on and 0 for off.
    material->SetFloat(ids[2], EffectMaterial::Switch(onTime));
    material->SetFloat(ids[3], EffectMaterial::Switch(onRadial));
}
