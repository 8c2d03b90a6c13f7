#pragma once

#include <array>
#include <cstddef>

#include "motion/SpectrumBars.h"

// Turns the spectrum of an audio source into the heights of a row of bars: every frame each of
// the 64 bins of channel 0 (Hann window) takes the bars' step; with no source the bins are
// silence, so the bars settle at their lowest.
class SoundSpectrum final : public SpectrumBars {
public:
    static constexpr size_t SAMPLES_COUNT = 64;

    // One frame's step on samples already read (the per-frame update reads them first).
    void Apply() { Step(samples, average); }

    std::array<float, SAMPLES_COUNT> samples{};
    std::array<float, SAMPLES_COUNT> average{};

protected:
    void Update() override;
};
