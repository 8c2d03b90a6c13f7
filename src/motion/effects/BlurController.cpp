/*
 * Keeps a blur material in step with animated fields. Values flow from the binder or a clip into
 * the fields, and from there LateUpdate sends them through Apply. Since this repeats every frame,
 * a value set directly on the material for one of these properties is overwritten at the next
 * LateUpdate.
 */
#include "motion/effects/BlurController.h"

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

void BlurController::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("blur", blur);
    b.Value("rangeX", rangeX);
    b.Value("rangeY", rangeY);
    b.Value("onMask", onMask);
    b.Value("maskBlur", maskBlur);
    b.Value("size", size);
}

void BlurController::BindAnimated(platform::AnimatedFields& f) {
    f.Float("blur", blur);
    f.Float("rangeX", rangeX);
    f.Float("rangeY", rangeY);
    f.Bool("onMask", onMask);
    f.Float("maskBlur", maskBlur);
    f.Float("size", size);
}

void BlurController::Apply() {
    if (!material) return;
    // Function-local static: the names are turned into ids once for all instances, so the
    // per-frame path does no name lookups. The writes below rely on this order.
    static const int ids[] = {P("_Blur"),   P("_RangeX"),   P("_RangeY"),
                              P("_OnMask"), P("_MaskBlur"), P("_Size")};
    material->SetFloat(ids[0], blur);
    material->SetFloat(ids[1], rangeX);
    material->SetFloat(ids[2], rangeY);
    material->SetFloat(ids[3], EffectMaterial::Switch(onMask));
    material->SetFloat(ids[4], maskBlur);
    material->SetFloat(ids[5], size);
}
