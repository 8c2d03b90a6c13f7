#pragma once

#include <array>
#include <cstddef>

#include "motion/SpectrumBars.h"

namespace platform {
class AudioSource;
}  // namespace platform

// The music room's spectrum bars: every frame the 8 bands of channel 0 (Hann window) take the
// bars' step, so that at most 7 bars move. Without an authored source it reads the story's
// music source that plays now; with no source at all the bands are silent.
class MusicSoundSpectrum final : public SpectrumBars {
public:
    static constexpr size_t SAMPLES_COUNT = 8;

    // One frame's step on samples already read (the per-frame update reads them first).
    void Apply() { Step(samples, average); }
    // The source read this frame: the authored one, else the story music's current one.
    platform::AudioSource* Source() const;

    std::array<float, SAMPLES_COUNT> samples{};
    std::array<float, SAMPLES_COUNT> average{};

protected:
    void Update() override;
};
