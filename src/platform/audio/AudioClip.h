#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/MediaBytes.h"

namespace platform {

// A sound held as 16-bit PCM at the mixer's rate, with one or two channels (more are mixed down
// to two). Clips are decoded once (FFmpeg: Ogg Vorbis, Opus, WAV and whatever else it reads) and
// shared: a source that plays a clip keeps it alive.
class AudioClip {
public:
    static constexpr int SampleRate = 48000;

    // Decodes a whole file in memory (an archive entry). nullptr, with a warning in the log, when
    // the bytes hold no readable sound.
    static std::shared_ptr<AudioClip> Decode(std::string name, const MediaBytes& bytes);
    // Decodes a file; the clip is named after the file without its folder and extension.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // A clip made from interleaved float samples in -1..1 (already at the mixer's rate).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels,
                                                  std::span<const float> interleaved);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int Frequency() const { return SampleRate; }
    // Length in sample frames (samples per channel).
    int64_t Samples() const { return frames_; }
    double Length() const { return static_cast<double>(frames_) / SampleRate; }
    // One sample as a float in -1..1; 0 outside the clip or for a channel it does not have.
    float Sample(int64_t frame, int channel) const;
    // Interleaved 16-bit samples, Samples() * Channels() of them.
    const int16_t* Data() const { return data_.data(); }
    size_t MemoryBytes() const { return data_.size() * sizeof(int16_t); }

private:
    AudioClip(std::string name, int channels, std::vector<int16_t> data);
    static std::shared_ptr<AudioClip> DecodeFrom(std::string name, class MediaInput* input,
                                                 std::string* error);

    std::string name_;
    int channels_;
    int64_t frames_;
    std::vector<int16_t> data_;
};

}  // namespace platform
