#pragma once

#include <cstdint>

#include "platform/io/JsonFields.h"

// Volumes of music, movie sound, sound effects and voices, as steps 0..10.
struct OptionSoundData {
    int32_t bgmValue = 5;
    int32_t movieValue = 10;
    int32_t seValue = 10;
    int32_t voiceValue = 10;

    void Fields(platform::JsonFields& f);
    void Clamp();
    bool operator==(const OptionSoundData&) const = default;
};
