/*
 * Decodes a whole sound into 16-bit samples. Both entry points open an input that lives until
 * Decode returns. Decode passes packets of the chosen stream to the decoder, the frames to an
 * AudioConverter, and its output to the sample vector. At the end the decoder is emptied before
 * the resampler, since its last frames still have to go through it.
 */
#include "platform/audio/FfmpegClipDecoder.h"

#include <algorithm>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "platform/audio/AudioConverter.h"
#include "platform/audio/MediaInput.h"

#include "platform/audio/FfmpegLibrary.h"
// Last: FFmpeg calls from here on go through the table loaded at first use.
#include "platform/audio/FfmpegCalls.h"

namespace platform {
namespace {

// The FFmpeg call wants the address of a pointer, and the parameter is a copy whose address can be
// given.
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

bool FfmpegClipDecoder::DecodeMemory(const MediaBytes& bytes, int rate, ClipSamples* out,
                                     std::string* error) {
    auto input = MediaInput::OpenMemory(bytes, error);
    return input && Decode(input.get(), rate, out, error);
}

bool FfmpegClipDecoder::DecodeFile(const std::string& path, int rate, ClipSamples* out,
                                   std::string* error) {
    auto input = MediaInput::OpenFile(path, error);
    return input && Decode(input.get(), rate, out, error);
}

bool FfmpegClipDecoder::Decode(MediaInput* input, int rate, ClipSamples* out, std::string* error) {
    AVFormatContext* fmt = input->Format();
    const int index = input->BestStream(AVMEDIA_TYPE_AUDIO);
    if (index < 0) {
        *error = "no sound track";
        return false;
    }
    std::unique_ptr<AVCodecContext, CodecDeleter> ctx(input->OpenDecoder(index, error));
    if (!ctx) return false;
    input->KeepOnlyStreams(index);

    // Mono stays mono and anything wider is mixed to stereo: 0 gives 1, 6 gives 2.
    const int channels = std::min(std::max(ctx->ch_layout.nb_channels, 1), 2);
    AudioConverter converter(channels, AudioConverter::Format::Int16, rate);
    ClipSamples samples;
    samples.channels = channels;
    samples.Reserve(input->Seconds(index), rate);
    std::vector<int16_t>& data = samples.data;

    std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameDeleter> frame(av_frame_alloc());
    // n counts frames, so 1024 stereo frames add 2048 samples. The copy is needed because the next
    // Convert overwrites the converter's buffer.
    auto append = [&](int n) {
        if (n < 0) return false;
        const auto* s = reinterpret_cast<const int16_t*>(converter.Data());
        data.insert(data.end(), s, s + static_cast<size_t>(n) * channels);
        return true;
    };
    // Takes frames until the decoder wants more input, has ended or fails; none of these counts as
    // an error. False means that the conversion failed.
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
        // A null packet tells the decoder that the input has ended, so that it releases the frames
        // it still holds.
        avcodec_send_packet(ctx.get(), nullptr);
        ok = drain() && append(converter.Convert(nullptr));
    }
    // ok turns false through a failed conversion alone, so the converter has the reason.
    if (!ok) {
        *error = converter.Error();
        return false;
    }
    if (data.empty()) {
        *error = "no samples";
        return false;
    }
    // Reached on success only: until here out is untouched.
    samples.Trim();
    *out = std::move(samples);
    return true;
}

}  // namespace platform
