#pragma once

#include <span>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioSource;
class Binder;
class SceneObject;
}  // namespace platform

// What the spectrum displays share: their settings and the step that turns a frame's bands
// into bar heights. Each band becomes (floorValue + log of it) x multiply (1 for a band that is
// not above 0), is averaged with its last value and kept within MinHeight..MaxHeight; the k-th
// child of `parent` takes entry k (entry 0 drives no bar, extra children stay as they are).
class SpectrumBars : public platform::Component {
public:
    static constexpr float MinHeight = 1.0f;
    static constexpr float MaxHeight = 720.0f;

    void Bind(platform::Binder& b);

    platform::Ref<platform::AudioSource> audioSource;
    platform::Ref<platform::SceneObject> parent;
    float logBase = 2.0f;
    float floorValue = 32.0f;
    float multiply = 30.0f;

protected:
    // The frame's bands: the source's spectrum (channel 0, Hann window), or silence without a
    // source. Silence, not the last frame's samples: the step leaves bar heights there, which
    // read back as bands would make the bars climb to full height.
    static void Read(const platform::AudioSource* source, std::span<float> samples);
    // One frame's step: the bands in `samples` are replaced by their heights before averaging.
    void Step(std::span<float> samples, std::span<float> average);
};
