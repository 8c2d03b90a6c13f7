#pragma once

#include "AudioBuffer.h"
#include "MediaSpec.h"

namespace demomedia {

// Seamless stereo music loops: a chord progression in a key, arranged by style ("theme", "pop",
// "night", "tension", "pastoral", "dusk") with a melody drawn from the track's seed that keeps to
// chord tones on strong beats.
class MusicComposer {
public:
    static AudioBuffer Compose(const MediaSpec::Music& music);
};

}  // namespace demomedia
