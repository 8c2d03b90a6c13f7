#pragma once

#include <array>
#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioSource;
class Binder;
class SceneObject;
}  // namespace platform

// The music room's spectrum bars: every frame the 8 bands of channel 0 (Hann window) become
// (floorValue + log of the band) x multiply, averaged with their last value and kept within
// 1..720; the bar at position j under `parent` takes band j + 1 (band 0 feeds no bar, so at most
// 7 bars move). Without an authored source it reads the story's music source that plays now.
class MusicSoundSpectrum final : public platform::Component {
public:
    static constexpr size_t SAMPLES_COUNT = 8;
    static constexpr float MinHeight = 1.0f;
    static constexpr float MaxHeight = 720.0f;

    void Bind(platform::Binder& b);

    // One frame's step on samples already read (the per-frame update reads them first).
    void Apply();
    // The source read this frame: the authored one, else the story music's current one.
    platform::AudioSource* Source() const;

    platform::Ref<platform::AudioSource> audioSource;
    platform::Ref<platform::SceneObject> parent;
    float logBase = 2.0f;
    float floorValue = 32.0f;
    float multiply = 30.0f;
    std::array<float, SAMPLES_COUNT> samples{};
    std::array<float, SAMPLES_COUNT> average{};

protected:
    void Update() override;
};
