#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "platform/audio/AudioConverter.h"
#include "platform/audio/MediaInput.h"
#include "platform/core/Log.h"

#include "platform/audio/FfmpegLibrary.h"
// Last: FFmpeg calls from here on go through the table loaded at first use.
#include "platform/audio/FfmpegCalls.h"

namespace platform {
namespace {

int16_t ToInt16(float v) {
    const float s = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(std::lround(s));
}

struct CodecDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

}  // namespace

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
    if (ready_.load(std::memory_order_relaxed)) return;
    DecodePending();
    ready_.store(true, std::memory_order_release);
}

void AudioClip::DecodePending() const {
    std::string error;
    auto input = MediaInput::OpenFile(path_, &error);
    std::shared_ptr<AudioClip> decoded;
    if (input) decoded = DecodeFrom(name_, input.get(), &error);
    if (!decoded) {
        Log::Warning("Sound " + path_ + " could not be decoded: " + error);
    } else {
        channels_ = decoded->channels_;
        frames_ = decoded->frames_;
        data_ = std::move(decoded->data_);
    }
    path_.clear();
    path_.shrink_to_fit();
}

float AudioClip::Sample(int64_t frame, int channel) const {
    Prepare();
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
    return data_[static_cast<size_t>(frame * channels_ + channel)] * (1.0f / 32768.0f);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels,
                                                  std::span<const float> interleaved) {
    channels = channels < 2 ? 1 : 2;
    std::vector<int16_t> data(interleaved.size() / channels * channels);
    std::transform(interleaved.begin(), interleaved.begin() + static_cast<ptrdiff_t>(data.size()),
                   data.begin(), ToInt16);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, std::move(data)));
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, const MediaBytes& bytes) {
    std::string error;
    auto input = MediaInput::OpenMemory(bytes, &error);
    std::shared_ptr<AudioClip> clip;
    if (input) clip = DecodeFrom(name, input.get(), &error);
    if (!clip) Log::Warning("Sound " + name + " could not be decoded: " + error);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::string error;
    auto input = MediaInput::OpenFile(path, &error);
    std::shared_ptr<AudioClip> clip;
    if (input) clip = DecodeFrom(std::filesystem::path(path).stem().string(), input.get(), &error);
    if (!clip) Log::Warning("Sound " + path + " could not be decoded: " + error);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Open(const std::string& path) {
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::filesystem::path(path).stem().string(), path));
}

std::shared_ptr<AudioClip> AudioClip::DecodeFrom(std::string name, MediaInput* input,
                                                 std::string* error) {
    AVFormatContext* fmt = input->Format();
    const int index = input->BestStream(AVMEDIA_TYPE_AUDIO);
    if (index < 0) {
        *error = "no sound track";
        return nullptr;
    }
    std::unique_ptr<AVCodecContext, CodecDeleter> ctx(input->OpenDecoder(index, error));
    if (!ctx) return nullptr;
    input->KeepOnlyStreams(index);

    const int channels = std::min(std::max(ctx->ch_layout.nb_channels, 1), 2);
    AudioConverter converter(channels, AudioConverter::Format::Int16, SampleRate);
    std::vector<int16_t> data;
    // The container's length is what the file claims, not what it holds: it sizes the first
    // reservation up to a few minutes only, and longer sounds grow as they decode.
    constexpr double kReserveSecondsAtMost = 300;
    if (const double seconds = input->Seconds(index); seconds > 0) {
        const double reserved = std::min(seconds, kReserveSecondsAtMost);
        data.reserve(static_cast<size_t>(reserved * SampleRate + 4096) * channels);
    }

    std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameDeleter> frame(av_frame_alloc());
    auto append = [&](int n) {
        if (n < 0) return false;
        const auto* s = reinterpret_cast<const int16_t*>(converter.Data());
        data.insert(data.end(), s, s + static_cast<size_t>(n) * channels);
        return true;
    };
    auto drain = [&]() {
        while (avcodec_receive_frame(ctx.get(), frame.get()) >= 0) {
            const bool ok = append(converter.Convert(frame.get()));
            av_frame_unref(frame.get());
            if (!ok) return false;
        }
        return true;
    };
    bool ok = true;
    while (ok && av_read_frame(fmt, packet.get()) >= 0) {
        if (packet->stream_index == index) {
            // A damaged packet is skipped; the rest of the sound still plays.
            if (avcodec_send_packet(ctx.get(), packet.get()) >= 0) ok = drain();
        }
        av_packet_unref(packet.get());
    }
    if (ok) {
        avcodec_send_packet(ctx.get(), nullptr);
        ok = drain() && append(converter.Convert(nullptr));
    }
    if (!ok) {
        *error = converter.Error();
        return nullptr;
    }
    if (data.empty()) {
        *error = "no samples";
        return nullptr;
    }
    // The reservation came from the container's duration; give back a large overestimate only.
    if (data.capacity() - data.size() > data.size() / 32) data.shrink_to_fit();
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, std::move(data)));
}

}  // namespace platform
