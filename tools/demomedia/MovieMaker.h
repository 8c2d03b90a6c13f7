#pragma once

#include <string>

#include "AudioBuffer.h"
#include "MediaSpec.h"

namespace demomedia {

// Short movies: frames painted here and piped to ffmpeg (H.264 in MP4), with a music track when
// the movie names one. Looping movies repeat their motion exactly once per loop, so their last
// frame leads into their first; the title movie ends on the looping title movie's first frame.
class MovieMaker {
public:
    static void Make(const MediaSpec& spec, const MediaSpec::Movie& movie,
                     const std::string& outPath);
    // The sound track of a movie: its music repeated to the movie's length and faded out.
    static AudioBuffer SoundTrack(const MediaSpec& spec, const MediaSpec::Movie& movie);
};

}  // namespace demomedia
