/*
 * Turns sound files, bytes in memory or float samples into clips of 16-bit samples. Decode and
 * Load do the work at once and give nullptr on failure, while Open stores just the path and leaves
 * the decoding to Prepare, which the reads go through. Both ways try Vorbis first and then FFmpeg,
 * through the same helper.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <filesystem>

#include "platform/audio/ClipResampler.h"
#include "platform/audio/FfmpegClipDecoder.h"
#include "platform/audio/VorbisDecoder.h"
#include "platform/core/Log.h"

namespace platform {

// The frame count is taken from data before data is moved away; this relies on frames_ being
// declared before data_. channels must not be zero.
AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> data)
    : name_(std::move(name)),
      channels_(channels),
      frames_(static_cast<int64_t>(data.size()) / channels),
      data_(std::move(data)) {}

AudioClip::AudioClip(std::string name, std::string path)
    : name_(std::move(name)), path_(std::move(path)), ready_(false) {}

void AudioClip::Prepare() const {
    if (ready_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(decodeMutex_);
    // Another thread may have decoded the clip while this one waited for the mutex.
    if (ready_.load(std::memory_order_relaxed)) return;
    DecodePending();
    // The release store pairs with the acquire load above: a thread that sees true also sees the
    // fields DecodePending wrote. It is set after a failed decode too, so a bad file is tried and
    // logged once.
    ready_.store(true, std::memory_order_release);
}

void AudioClip::DecodePending() const {
    std::string error;
    ClipSamples samples;
    if (!DecodeFile(path_, &samples, &error)) {
        Log::Warning("Sound " + path_ + " could not be decoded: " + error);
    } else {
        channels_ = samples.channels;
        // 96000 stereo samples make 48000 frames, one second.
        frames_ = static_cast<int64_t>(samples.data.size()) / samples.channels;
        data_ = std::move(samples.data);
    }
    path_.clear();
    path_.shrink_to_fit();
}

float AudioClip::Sample(int64_t frame, int channel) const {
    Prepare();
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
    // Frame 3, channel 1 of a stereo clip is at index 7. Dividing by 32768 maps -32768 to -1 and
    // 32767 to just under 1.
    return data_[static_cast<size_t>(frame * channels_ + channel)] * (1.0f / 32768.0f);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels,
                                                  std::span<const float> interleaved) {
    channels = channels < 2 ? 1 : 2;
    // Whole frames only: 7 stereo floats give 6 samples, and the last float is dropped.
    std::vector<int16_t> data(interleaved.size() / channels * channels);
    std::transform(interleaved.begin(), interleaved.begin() + static_cast<ptrdiff_t>(data.size()),
                   data.begin(), ClipResampler::ToInt16);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, std::move(data)));
}

namespace {

// Ogg Vorbis through VorbisDecoder; what it leaves (not Vorbis) through FFmpeg.
template <class Vorbis, class Ffmpeg>
bool VorbisOrFfmpeg(Vorbis vorbis, Ffmpeg ffmpeg) {
    switch (vorbis()) {
        case VorbisDecoder::Outcome::Decoded:
            return true;
        // A Vorbis stream that fails is not tried again with FFmpeg, so the error stays the Vorbis
        // decoder's.
        case VorbisDecoder::Outcome::Failed:
            return false;
        case VorbisDecoder::Outcome::NotVorbis:
            break;
    }
    return ffmpeg();
}

}  // namespace

bool AudioClip::DecodeFile(const std::string& path, ClipSamples* out, std::string* error) {
    return VorbisOrFfmpeg(
        [&] { return VorbisDecoder::DecodeFile(path, SampleRate, out, error); },
        [&] { return FfmpegClipDecoder::DecodeFile(path, SampleRate, out, error); });
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, const MediaBytes& bytes) {
    std::string error;
    ClipSamples samples;
    const bool ok = VorbisOrFfmpeg(
        [&] {
            // Null bytes cannot be dereferenced, so they count as not Vorbis and go on to
            // FfmpegClipDecoder.
            return bytes ? VorbisDecoder::DecodeMemory(*bytes, SampleRate, &samples, &error)
                         : VorbisDecoder::Outcome::NotVorbis;
        },
        [&] { return FfmpegClipDecoder::DecodeMemory(bytes, SampleRate, &samples, &error); });
    if (!ok) {
        Log::Warning("Sound " + name + " could not be decoded: " + error);
        return nullptr;
    }
    return FromDecoded(std::move(name), std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::string error;
    ClipSamples samples;
    if (!DecodeFile(path, &samples, &error)) {
        Log::Warning("Sound " + path + " could not be decoded: " + error);
        return nullptr;
    }
    return FromDecoded(std::filesystem::path(path).stem().string(), std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Open(const std::string& path) {
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::filesystem::path(path).stem().string(), path));
}

std::shared_ptr<AudioClip> AudioClip::FromDecoded(std::string name, ClipSamples samples) {
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), samples.channels, std::move(samples.data)));
}

}  // namespace platform
