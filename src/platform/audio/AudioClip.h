#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/ClipSamples.h"
#include "platform/audio/MediaBytes.h"

namespace platform {

// A sound held as 16-bit PCM at the mixer's rate, with one or two channels (more are mixed down
// to two). Clips are decoded once (Ogg Vorbis by VorbisDecoder, without FFmpeg; Opus, WAV and
// whatever else FFmpeg reads by FfmpegClipDecoder) and shared: a source that plays a clip keeps
// it alive.
//
// A clip opened from a file (Open) is decoded when it is first played or read, not when it is
// made: a scene can name many sounds without paying a decoder's libraries and the samples of
// those that never play. A sound player decodes it on the game thread as it hands the clip to
// the mixer, so the audio thread never decodes.
class AudioClip {
public:
    static constexpr int SampleRate = 48000;

    // Decodes a whole file in memory (an archive entry). nullptr, with a warning in the log, when
    // the bytes hold no readable sound.
    static std::shared_ptr<AudioClip> Decode(std::string name, const MediaBytes& bytes);
    // Decodes a file; the clip is named after the file without its folder and extension.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // A clip of a file, named as by Load, that decodes the file when first played or read. A file
    // that turns out not to decode gives an empty clip (no samples, one channel), logged then.
    static std::shared_ptr<AudioClip> Open(const std::string& path);
    // A clip made from interleaved float samples in -1..1 (already at the mixer's rate).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels,
                                                  std::span<const float> interleaved);

    const std::string& Name() const { return name_; }
    // Decodes an opened clip now if it has not been (any thread; once). Every read below does
    // this first; a player calls it before the clip reaches the audio thread.
    void Prepare() const;
    // True while an opened clip has not been decoded yet.
    bool IsPending() const { return !ready_.load(std::memory_order_acquire); }

    int Channels() const {
        Prepare();
        return channels_;
    }
    int Frequency() const { return SampleRate; }
    // Length in sample frames (samples per channel).
    int64_t Samples() const {
        Prepare();
        return frames_;
    }
    double Length() const { return static_cast<double>(Samples()) / SampleRate; }
    // One sample as a float in -1..1; 0 outside the clip or for a channel it does not have.
    float Sample(int64_t frame, int channel) const;
    // Interleaved 16-bit samples, Samples() * Channels() of them.
    const int16_t* Data() const {
        Prepare();
        return data_.data();
    }
    size_t MemoryBytes() const {
        Prepare();
        return data_.size() * sizeof(int16_t);
    }

private:
    AudioClip(std::string name, int channels, std::vector<int16_t> data);
    AudioClip(std::string name, std::string path);
    // Ogg Vorbis through VorbisDecoder, everything else (and any Vorbis it leaves) through FFmpeg.
    static bool DecodeFile(const std::string& path, ClipSamples* out, std::string* error);
    static std::shared_ptr<AudioClip> FromDecoded(std::string name, ClipSamples samples);
    void DecodePending() const;

    std::string name_;
    // Set once, before ready_ turns true; read only after it has.
    mutable int channels_ = 1;
    mutable int64_t frames_ = 0;
    mutable std::vector<int16_t> data_;
    mutable std::string path_;  // an opened clip's file until it is decoded
    mutable std::atomic<bool> ready_{true};
    mutable std::mutex decodeMutex_;
};

}  // namespace platform
