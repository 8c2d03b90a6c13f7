/*
 * Holds the binding and the material writes shared by the animated and the fixed
 * chromatic-aberration components, so both use the same field names and shader properties.
 * WriteLook takes a reference, which leaves the check for a missing material to the caller.
 */
#include "motion/effects/ChromaticAberrationLook.h"

#include "motion/effects/EffectMaterial.h"
#include "platform/assets/Binder.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"

void ChromaticAberrationLook::BindLook(platform::Binder& b) {
    b.Value("size", size);
    b.Value("onMask", onMask);
    b.Value("maskBlur", maskBlur);
    b.Value("maskSize", maskSize);
}

void ChromaticAberrationLook::WriteLook(platform::Material& material) const {
    static const int ids[] = {
        platform::Shader::PropertyToID("_Size"), platform::Shader::PropertyToID("_OnMask"),
        platform::Shader::PropertyToID("_MaskBlur"), platform::Shader::PropertyToID("_MaskSize")};
    material.SetFloat(ids[0], size);
    material.SetFloat(ids[1], EffectMaterial::Switch(onMask));
    material.SetFloat(ids[2], maskBlur);
    material.SetFloat(ids[3], maskSize);
}
