/*
 * Configures a material once from bound fields. Start calls Apply, so a field changed later has no
 * effect on the material until Apply is called again. There is no easing and no per-frame write
 * here.
 */
#include "motion/effects/BlendColorSet.h"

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

void BlendColorSet::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("range", range);
    b.Value("alpha", alpha);
    b.Value("srcFactor", srcFactor);
    b.Value("dstFactor", dstFactor);
    b.Value("onMask", onMask);
    b.Value("blur", blur);
    b.Value("size", size);
    b.Value("onColor", onColor);
    b.Value("color", color);
}

void BlendColorSet::Apply() {
    if (!material) return;
    // The order of this list fixes the indices used below, so a new property belongs at the end or
    // the later indices must move with it. The lookup runs once, on the first call that has a
    // material.
    static const int ids[] = {P("_Range"),     P("_Alpha"),   P("_SrcFactor"),
                              P("_DstFactor"), P("_OnMask"),  P("_Blur"),
                              P("_Size"),      P("_OnColor"), P("_Color")};
    material->SetFloat(ids[0], range);
    material->SetFloat(ids[1], alpha);
    // The factors are floats and go out as they are, without the 0..10 clamp that
    // BlendColorController applies.
    material->SetFloat(ids[2], srcFactor);
    material->SetFloat(ids[3], dstFactor);
    material->SetFloat(ids[4], EffectMaterial::Switch(onMask));
    material->SetFloat(ids[5], blur);
    material->SetFloat(ids[6], size);
    material->SetFloat(ids[7], EffectMaterial::Switch(onColor));
    material->SetColor(ids[8], color);
}
