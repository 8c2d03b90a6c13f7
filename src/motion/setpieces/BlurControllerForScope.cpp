/*
 * Drives a blur shader from plain fields. Awake replaces the image's material with a new one built
 * from the same shader, and LateUpdate copies the fields into it, whether Bind or a clip set them.
 * Without that material LateUpdate does nothing.
 */
#include "motion/setpieces/BlurControllerForScope.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Graphic.h"

void BlurControllerForScope::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("blur", blur);
    b.Value("rangeX", rangeX);
    b.Value("rangeY", rangeY);
    b.Value("onMaskFlag", onMaskFlag);
    b.Value("maskBlur", maskBlur);
    b.Value("size", size);
}

void BlurControllerForScope::BindAnimated(platform::AnimatedFields& f) {
    f.Float("blur", blur);
    f.Float("rangeX", rangeX);
    f.Float("rangeY", rangeY);
    f.Bool("onMaskFlag", onMaskFlag);
    f.Float("maskBlur", maskBlur);
    f.Float("size", size);
}

void BlurControllerForScope::Awake() {
    if (!image) image = Owner()->GetComponent<platform::Graphic>();
    // No error here when the image has no material: the part then writes nothing.
    if (image && image->GetMaterial() && image->GetMaterial()->GetShader()) {
        // Only the shader is passed on, so property values set on the previous material are not
        // carried over; the six that LateUpdate writes come from the fields.
        material = platform::Material::Create(image->GetMaterial()->GetShader());
        image->SetMaterial(material);
    }
}

void BlurControllerForScope::LateUpdate() {
    if (!material) return;
    // The ids are looked up once, on the first call that gets here. Their order must match the
    // indexes used below.
    static const int ids[] = {
        platform::Shader::PropertyToID("_Blur"),     platform::Shader::PropertyToID("_RangeX"),
        platform::Shader::PropertyToID("_RangeY"),   platform::Shader::PropertyToID("_OnMask"),
        platform::Shader::PropertyToID("_MaskBlur"), platform::Shader::PropertyToID("_Size"),
    };
    material->SetFloat(ids[0], blur);
    material->SetFloat(ids[1], rangeX);
    material->SetFloat(ids[2], rangeY);
    // The shader property is a float, so the flag goes in as 1 or 0.
    material->SetFloat(ids[3], onMaskFlag ? 1.0f : 0.0f);
    material->SetFloat(ids[4], maskBlur);
    material->SetFloat(ids[5], size);
}
