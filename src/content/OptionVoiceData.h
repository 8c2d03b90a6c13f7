/*
 * Holds one voice setting under two stored names; Clamp corrects only the volume, so 12 becomes 10
 * and mute stays as it is.
 */
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/io/JsonFields.h"

// Volume (step 0..10) and mute of one voiced character.
struct OptionVoiceData {
    int32_t volume = 10;
    bool mute = false;

    void Fields(platform::JsonFields& f) {
        f.Field("volume", volume);
        f.Field("mute", mute);
    }
    void Clamp() { volume = std::clamp(volume, 0, 10); }
    bool operator==(const OptionVoiceData&) const = default;
};
