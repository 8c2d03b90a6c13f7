#pragma once

#include <string>

#include "platform/audio/ClipSamples.h"
#include "platform/audio/MediaBytes.h"

namespace platform {

class MediaInput;

// Decodes a whole sound through FFmpeg (whatever it reads: Opus, WAV, MP3, ... and the Ogg Vorbis
// files VorbisDecoder leaves to it), resampled by FFmpeg to the mixer's rate. Loads FFmpeg.
class FfmpegClipDecoder {
public:
    // False, with the reason in error, when the bytes or the file hold no readable sound.
    static bool DecodeMemory(const MediaBytes& bytes, int rate, ClipSamples* out,
                             std::string* error);
    static bool DecodeFile(const std::string& path, int rate, ClipSamples* out, std::string* error);

private:
    static bool Decode(MediaInput* input, int rate, ClipSamples* out, std::string* error);
};

}  // namespace platform
