#pragma once

#include <cstdint>

namespace demomedia {

// A small seeded generator (SplitMix64) whose sequence never depends on the standard library,
// so that the same seed draws the same pictures and sounds everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // Uniform integer in [lo, hi] (both included).
    int Int(int lo, int hi) {
        return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
    }
    bool Chance(double p) { return Unit() < p; }
    // Uniform in [-1, 1).
    float Noise() { return static_cast<float>(Unit() * 2.0 - 1.0); }

    // A seed derived from a name, for assets that need their own independent sequence.
    static uint64_t Hash(const char* text, uint64_t salt = 0) {
        uint64_t h = 1469598103934665603ull ^ salt;
        for (const char* p = text; *p; ++p) {
            h ^= static_cast<unsigned char>(*p);
            h *= 1099511628211ull;
        }
        return h;
    }

private:
    uint64_t state_;
};

}  // namespace demomedia
