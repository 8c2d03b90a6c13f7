/*
 * Turns percentage requests into writes of a float property. The easing calls all end in Ease,
 * which follows the image's material, shows the image and then either starts a MaterialEase
 * routine or writes the end value at once.
 */
#include "motion/effects/ShaderController.h"

#include "motion/effects/EffectMaterial.h"
#include "motion/effects/MaterialEase.h"
#include "platform/assets/Binder.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Graphic.h"

void ShaderController::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("propertieName", propertieName);
    b.Value("maxRangeVal", maxRangeVal);
    b.Value("playOnAwake", playOnAwake);
}

void ShaderController::Start() {
    if (playOnAwake) SetEasing(0, 100, 60);
}

void ShaderController::SetEasing(int start, int end, int frame) {
    Ease(start, end, frame, 0, propertieName, maxRangeVal);
}

void ShaderController::SetEasing(int start, int end, int frame, int waitFrame) {
    Ease(start, end, frame, waitFrame, propertieName, maxRangeVal);
}

void ShaderController::SetPropertieEasing(int start, int end, int frame, const std::string& name,
                                          float maxVal) {
    Ease(start, end, frame, 0, name, maxVal);
}

void ShaderController::Ease(int start, int end, int frame, int waitFrame, const std::string& name,
                            float maxVal) {
    EffectMaterial::Follow(image, material);
    if (!material) return;
    image->SetEnabled(true);
    end = EffectMaterial::ClampPercent(end);
    start = EffectMaterial::ClampPercent(start);
    const int id = platform::Shader::PropertyToID(name);
    // With maxVal 0.5, an end of 40 gives 0.5 * 40 / 100 = 0.2.
    const float to = maxVal * static_cast<float>(end) / 100.0f;
    // Tested after the clamping, so two percentages that clamp to the same number are written
    // directly; waitFrame then has no effect.
    if (frame != 0 && start != end) {
        const float from = maxVal * static_cast<float>(start) / 100.0f;
        StartRoutine(MaterialEase::Run(material, id, from, to, frame, waitFrame));
    } else {
        material->SetFloat(id, to);
    }
}

// Hides the image alone: an ease under way goes on writing, and the next Ease shows the image
// again if there is a material.
void ShaderController::Clear() {
    if (image) image->SetEnabled(false);
}
