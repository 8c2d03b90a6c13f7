#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/ClipSamples.h"

namespace platform {

// Decodes a whole Ogg Vorbis sound with libvorbisfile, without FFmpeg: one or two channels are
// kept, more are mixed down to two as FFmpeg's default downmix does (centre and surrounds at
// -3 dB, the LFE left out, scaled so that no side can clip), and the result is resampled to the
// mixer's rate (ClipResampler).
//
// Data that does not start an Ogg stream, an Ogg stream that holds no Vorbis (Opus, FLAC, ...),
// or a Vorbis stream this decoder does not take (more than eight channels, an odd sample rate)
// is NotVorbis: the caller decodes it some other way. A stream damaged after its headers gives
// what decoded around the damage; Failed only when nothing did, or when the file cannot be read.
class VorbisDecoder {
public:
    enum class Outcome { Decoded, NotVorbis, Failed };

    static Outcome DecodeMemory(std::span<const uint8_t> bytes, int rate, ClipSamples* out,
                                std::string* error);
    static Outcome DecodeFile(const std::string& path, int rate, ClipSamples* out,
                              std::string* error);

    // Whether the bytes begin an Ogg page ("OggS").
    static bool StartsOgg(std::span<const uint8_t> bytes);
};

}  // namespace platform
