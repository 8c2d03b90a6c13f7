#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace platform {

// The program's one random source. Seeded from the clock at start; tests seed it.
class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float Value();
    // A random version-4 UUID as 32 lowercase hexadecimal digits, without dashes.
    static std::string UuidHex();

private:
    static std::mt19937_64& Engine();
};

}  // namespace platform
