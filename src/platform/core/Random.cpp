/*
 * Draws all numbers from one shared engine, so a given seed and order of calls repeat the same
 * results.
 */
#include "platform/core/Random.h"

#include <chrono>

namespace platform {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return engine;
}

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range draws nothing and leaves the engine's sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both bounds, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // The top 53 bits divided by 2^53 - 1, so that both 0 and 1 can occur.
    const double u = static_cast<double>(Engine()() >> 11) * (1.0 / 9007199254740991.0);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

float Random::Value() { return Range(0.0f, 1.0f); }

std::string Random::UuidHex() {
    uint64_t hi = Engine()();
    uint64_t lo = Engine()();
    hi = (hi & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;  // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;  // RFC 4122 variant
    static const char* digits = "0123456789abcdef";
    std::string out(32, '0');
    // Highest digit first: i = 12 shifts by 12 and yields the version digit, 4.
    for (int i = 0; i < 16; ++i) out[i] = digits[(hi >> (60 - 4 * i)) & 0xF];
    for (int i = 0; i < 16; ++i) out[16 + i] = digits[(lo >> (60 - 4 * i)) & 0xF];
    return out;
}

}  // namespace platform
