#pragma once

#include <string>

#include "AudioBuffer.h"

namespace demomedia {

// Mono sound effects, menu sounds and seamless ambient loops, one recipe per name.
class SoundEffects {
public:
    // seconds is only used by the loop recipes ("rain", "hum", "waves").
    static AudioBuffer Make(const std::string& recipe, double seconds, uint64_t seed);
};

}  // namespace demomedia
