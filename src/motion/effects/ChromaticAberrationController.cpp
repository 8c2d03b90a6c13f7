#include "motion/effects/ChromaticAberrationController.h"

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

void ChromaticAberrationController::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("size", size);
    b.Value("onMask", onMask);
    b.Value("maskBlur", maskBlur);
    b.Value("maskSize", maskSize);
}

void ChromaticAberrationController::BindAnimated(platform::AnimatedFields& f) {
    f.Float("size", size);
    f.Bool("onMask", onMask);
    f.Float("maskBlur", maskBlur);
    f.Float("maskSize", maskSize);
}

void ChromaticAberrationController::Apply() {
    if (!material) return;
    static const int ids[] = {P("_Size"), P("_OnMask"), P("_MaskBlur"), P("_MaskSize")};
    material->SetFloat(ids[0], size);
    material->SetFloat(ids[1], EffectMaterial::Switch(onMask));
    material->SetFloat(ids[2], maskBlur);
    material->SetFloat(ids[3], maskSize);
}
