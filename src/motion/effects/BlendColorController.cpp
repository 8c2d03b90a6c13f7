/*
 * Plays a blend-colour transition on an image, either by itself at Start or when SetEasing is
 * called. SetEasing shows the image, sets both blend factors, then either hands "_Range" to a
 * MaterialEase routine or writes the end value at once. Clear only hides the image.
 */
#include "motion/effects/BlendColorController.h"

#include <algorithm>
#include <string>

#include "content/Util.h"
#include "motion/effects/EffectMaterial.h"
#include "motion/effects/MaterialEase.h"
#include "platform/assets/Binder.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Graphic.h"

namespace {

// Keeps a factor code within 0..10 and logs when it had to change it: 12 becomes 10, -1 becomes 0.
int ValidFactor(int code, const char* which) {
    const int clamped = std::clamp(code, 0, 10);
    if (clamped != code) {
        Util::Log("BlendColorController: blend factor " + std::string(which) + " " +
                  std::to_string(code) + " is not a factor code; " + std::to_string(clamped) +
                  " is used");
    }
    return clamped;
}

}  // namespace

void BlendColorController::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("playOnAwake", playOnAwake);
}

void BlendColorController::Start() {
    if (playOnAwake) SetEasing(0, 100, 60, 1, 1);
}

void BlendColorController::SetEasing(int start, int end, int frame, int src, int dst) {
    // Has to run before the writes: if another controller has since given the image a different
    // material, the old one is no longer shown and changes to it would not be seen.
    EffectMaterial::Follow(image, material);
    if (!material) return;
    image->SetEnabled(true);
    material->SetInt("_SrcFactor", ValidFactor(src, "_SrcFactor"));
    material->SetInt("_DstFactor", ValidFactor(dst, "_DstFactor"));
    // Clamping comes before the comparison below, so 100 to 120 counts as no change and is written
    // directly as RangeOf(100) = 1.
    end = EffectMaterial::ClampPercent(end);
    start = EffectMaterial::ClampPercent(start);
    static const int range = platform::Shader::PropertyToID("_Range");
    if (frame != 0 && start != end) {
        StartRoutine(MaterialEase::Run(material, range, RangeOf(start), RangeOf(end), frame));
    } else {
        material->SetFloat(range, RangeOf(end));
    }
}

void BlendColorController::Clear() {
    if (image) image->SetEnabled(false);
}
