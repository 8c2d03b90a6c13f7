#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// A decoded sound on its way into a clip: interleaved 16-bit samples at the mixer's rate, one or
// two channels. Every decoder sizes and trims it by the same rules.
struct ClipSamples {
    // The length a file declares is what it claims, not what it holds: it sizes the first
    // reservation up to a few minutes only, and longer sounds grow as they decode.
    static constexpr double kReserveSecondsAtMost = 300;

    int channels = 1;
    std::vector<int16_t> data;

    void Reserve(double declaredSeconds, int rate) {
        if (!(declaredSeconds > 0)) return;
        const double seconds = std::min(declaredSeconds, kReserveSecondsAtMost);
        data.reserve(static_cast<size_t>(seconds * rate + 4096) * static_cast<size_t>(channels));
    }
    // Gives back a reservation that came out much larger than the sound (a large overestimate
    // only: a copy costs more than a few percent of spare room).
    void Trim() {
        if (data.capacity() - data.size() > data.size() / 32) data.shrink_to_fit();
    }
};

}  // namespace platform
