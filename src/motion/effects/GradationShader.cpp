/*
 * Runs a single fade on an image's present material. Start finds the image and material, sets the
 * direction and blur, and only then launches Fade, which lowers count frame by frame.
 */
#include "motion/effects/GradationShader.h"

#include "motion/effects/EffectMaterial.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Image.h"

void GradationShader::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("frame", frame);
    b.Value("blur", blur);
    b.Value("count", count);
    b.Value("Type", Type);
}

void GradationShader::Start() {
    if (!image) image = Owner()->GetComponent<platform::Image>();
    // No copy is made, so the keyword and values set here are seen by whatever else uses this
    // material.
    material = EffectMaterial::Existing(image, "ImageにMaterialされていません\n");
    if (!material) return;
    const char* keyword = Type == Direction::LEFT    ? "LEFT"
                          : Type == Direction::RIGHT ? "RIGHT"
                                                     : "NONE";
    material->EnableKeyword(keyword);
    material->SetFloat("_Direction", static_cast<float>(Type));
    material->SetFloat("_Blur", blur);
    StartRoutine(Fade());
}

platform::Routine GradationShader::Fade() {
    static const int range = platform::Shader::PropertyToID("_Range");
    // With no length there is nothing to fade over: the image is gone at once (a step of 1/0
    // would never bring the count down).
    while (frame > 0 && count > 0) {
        material->SetFloat(range, count);
        co_await platform::NextFrame{};
        // With frame 4 and count 1, the loop writes 1, 0.75, 0.5 and 0.25. The field itself is
        // used up, so it also tells how far the fade has come.
        count -= 1.0f / static_cast<float>(frame);
    }
    // Rounding can make the last step miss 0, so the exact end value is written separately.
    material->SetFloat(range, 0);
}
