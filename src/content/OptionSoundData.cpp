/*
 * Maps the volume steps to their stored names and pulls stray steps back into range, so 14 becomes
 * 10 and -3 becomes 0.
 */
#include "content/OptionSoundData.h"

#include <algorithm>

void OptionSoundData::Fields(platform::JsonFields& f) {
    f.Field("bgmValue", bgmValue);
    f.Field("movieValue", movieValue);
    f.Field("seValue", seValue);
    f.Field("voiceValue", voiceValue);
}

void OptionSoundData::Clamp() {
    for (int32_t* step : {&bgmValue, &movieValue, &seValue, &voiceValue}) {
        *step = std::clamp(*step, 0, 10);
    }
}
