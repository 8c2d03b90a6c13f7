/*
 * Controls a texture-based distortion on an image. SetTexture picks the picture and its motion
 * settings, SetEasing fades the power between two percentages, and SetRandomEasing keeps the power
 * moving until Clear. All of them write the same "_DistortionPower", so the last writer decides
 * what is seen. SetTexture does not enable the image; Show and SetEasing do.
 */
#include "motion/effects/DistortionTexController.h"

#include "motion/effects/EffectMaterial.h"
#include "motion/effects/MaterialEase.h"
#include "platform/assets/Binder.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace {

// Shared by the preset, the fades and the wobble, so the name is looked up once, on first use.
int PowerId() {
    static const int id = platform::Shader::PropertyToID("_DistortionPower");
    return id;
}

}  // namespace

void DistortionTexController::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("textures", textures);
}

void DistortionTexController::Show() {
    if (image) image->SetEnabled(true);
}

void DistortionTexController::SetTexture(int textureID) {
    if (!material) return;
    // A negative id (the dispatcher's unset mode) would index before the list: it takes the first
    // texture, like an id past the end.
    const bool inList = textureID >= 0 && static_cast<size_t>(textureID) < textures.size();
    std::shared_ptr<platform::Texture> texture =
        inList ? textures[static_cast<size_t>(textureID)]
               : (textures.empty() ? nullptr : textures.front());
    material->SetTexture("_DistortionTex", texture);
    material->SetTextureScale("_DistortionTex", {1, 1});
    struct Preset {
        float power, size, xShift, xSpeed, yShift, ySpeed;
    };
    // Chosen by the raw id, not by the texture that was found: with one texture in the list, id 2
    // shows that texture but moves with the second preset. Ids other than 1 and 2 take the last
    // preset.
    const Preset preset = textureID == 1   ? Preset{0.01f, 1, 0, 1, 1, 15}
                          : textureID == 2 ? Preset{0, 1, 0.05f, 10, 0.05f, 10}
                                           : Preset{0.005f, 0.99f, 0.1f, 4, -0.3f, 4};
    material->SetFloat(PowerId(), preset.power);
    material->SetFloat("_Size", preset.size);
    material->SetFloat("_XShift", preset.xShift);
    material->SetFloat("_XSpeed", preset.xSpeed);
    material->SetFloat("_YShift", preset.yShift);
    material->SetFloat("_YSpeed", preset.ySpeed);
}

void DistortionTexController::SetEasing(int start, int end, int frame) {
    if (!material) return;
    image->SetEnabled(true);
    end = EffectMaterial::ClampPercent(end);
    start = EffectMaterial::ClampPercent(start);
    const float to = PowerOf(end);
    if (frame != 0 && start != end) {
        MaterialEase::Follow follow = MaterialEase::NoFollow;
        // Read from the material because the preset sets it: the last preset leaves 0.99, so a
        // fade to 0 % after it also eases "_Size" from 0.99, while after presets 1 and 2 it is 1
        // and stays alone. Comparing with 0 exactly works because PowerOf(0) is exactly 0.
        const float size = material->GetFloat("_Size");
        // Fading the distortion out also brings a shrunken picture back to its full size.
        if (size < 1 && to == 0) {
            follow.id = platform::Shader::PropertyToID("_Size");
            follow.from = size;
        }
        StartRoutine(
            MaterialEase::Run(material, PowerId(), PowerOf(start), to, frame, 0, {}, follow));
    } else {
        material->SetFloat(PowerId(), to);
    }
}

void DistortionTexController::SetRandomEasing(int frame) {
    // A second call during a wobble is ignored, including its frame count; a new pace needs Clear
    // first.
    if (!material || randomCoroutine.IsRunning()) return;
    randomCoroutine = StartRoutine(Wobble(frame));
}

// Runs as a coroutine that never finishes by itself. Each leg is awaited before the next begins,
// so only one of its eases writes the power at a time.
platform::Routine DistortionTexController::Wobble(int frame) {
    // This copy keeps the material alive across the waits and makes every leg write the same one,
    // even if the member is replaced meanwhile.
    std::shared_ptr<platform::Material> m = material;
    // Peaks lie between about 0.05 and 0.1, which is 50 % to 100 % on the PowerOf scale. The first
    // swing starts and ends at 0.
    float peak = static_cast<float>(platform::Random::Range(50, 100)) * 0.001f;
    co_await MaterialEase::Run(m, PowerId(), 0, peak, frame);
    co_await MaterialEase::Run(m, PowerId(), peak, 0, frame);
    float low = 0;
    for (;;) {
        peak = static_cast<float>(platform::Random::Range(50, 100)) * 0.001f;
        const float nextLow = static_cast<float>(platform::Random::Range(0, 30)) * 0.001f;
        co_await MaterialEase::Run(m, PowerId(), low, peak, frame);
        co_await MaterialEase::Run(m, PowerId(), peak, nextLow, frame);
        // The next rise starts where this fall ended, so the power does not jump: a draw of 20
        // ends the fall at 0.02 and the next leg climbs from 0.02.
        low = nextLow;
    }
}

void DistortionTexController::Clear() {
    // The wobble has to be stopped here since its loop has no exit. Resetting the handle lets
    // SetRandomEasing start a new one.
    if (randomCoroutine.IsRunning()) StopRoutine(randomCoroutine);
    randomCoroutine = {};
    if (image) image->SetEnabled(false);
}
