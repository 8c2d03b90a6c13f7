#pragma once

#include "AudioBuffer.h"

namespace demomedia {

// Babbled voice lines: a buzzing source at the speaker's pitch shaped by vowel formants, with
// consonant noise, a loudness that changes from syllable to syllable and short pauses between
// words, so that lip sync opens and closes the mouth visibly.
class VoiceSynth {
public:
    static AudioBuffer Speak(int character, int number, double pitchHz);
};

}  // namespace demomedia
