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

// Turns the spectrum of an audio source into the heights of a row of bars: every frame each of
// the 64 bins becomes (floorValue + log of it) x multiply, averaged with its last value and kept
// within 1..720; the k-th child of `parent` takes entry k (bin 0 drives no bar).
class SoundSpectrum final : public platform::Component {
public:
    static constexpr size_t SAMPLES_COUNT = 64;
    static constexpr float MinHeight = 1.0f;
    static constexpr float MaxHeight = 720.0f;

    void Bind(platform::Binder& b);

    // One frame's step on samples already read (the per-frame update reads them first).
    void Apply();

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
