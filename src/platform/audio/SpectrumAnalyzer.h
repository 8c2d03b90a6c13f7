#pragma once

#include <span>

#include "platform/audio/FftWindow.h"

namespace platform {

// The magnitude spectrum of a block of samples (kissfft, real input). A block of 2n samples
// gives n bins, bin k centred on k × rate / 2n; a sine of amplitude a whose frequency sits on a
// bin centre reads a in that bin. Used by the audio sources' spectrum read-out.
class SpectrumAnalyzer {
public:
    static constexpr int MinBins = 8;
    static constexpr int MaxBins = 2048;

    // input holds 2 × out.size() samples, oldest first; out.size() is a power of two within
    // MinBins..MaxBins (std::out_of_range otherwise).
    static void Compute(std::span<const float> input, std::span<float> out, FftWindow window);
    static bool IsValidBinCount(size_t bins);
};

}  // namespace platform
