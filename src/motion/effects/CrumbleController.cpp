/*
 * Plays a crumble transition by easing one shader value. Awake prepares the material, Start may
 * launch the default run of 0 to 100 over 60 frames, and SetEasing handles any other request.
 */
#include "motion/effects/CrumbleController.h"

#include "motion/effects/EffectMaterial.h"
#include "motion/effects/MaterialEase.h"
#include "platform/assets/Binder.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Graphic.h"

void CrumbleController::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("playOnAwake", playOnAwake);
}

void CrumbleController::Awake() {
    // The base Awake comes first because the blur below goes to the material it leaves in place.
    OwnMaterialComponent::Awake();
    if (material) material->SetFloat("_Blur", 80);
}

void CrumbleController::Start() {
    if (playOnAwake) SetEasing(0, 100, 60);
}

void CrumbleController::SetEasing(int start, int end, int frame) {
    if (!material) return;
    image->SetEnabled(true);
    end = EffectMaterial::ClampPercent(end);
    start = EffectMaterial::ClampPercent(start);
    static const int range = platform::Shader::PropertyToID("_Range");
    // Percent to fraction: 30 becomes 0.3. A frame count of 0, or equal ends after clamping,
    // writes this value straight away.
    const float to = static_cast<float>(end) / 100.0f;
    if (frame != 0 && start != end) {
        StartRoutine(
            MaterialEase::Run(material, range, static_cast<float>(start) / 100.0f, to, frame));
    } else {
        material->SetFloat(range, to);
    }
}

void CrumbleController::Clear() {
    if (image) image->SetEnabled(false);
}
