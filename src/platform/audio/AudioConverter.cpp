/*
 * Converts decoded frames one at a time through a resampler that is built from the first frame and
 * kept while the input's rate, sample format and layout stay the same. Convert has Configure check
 * or rebuild it, sizes buffer_ from the resampler's own estimate, then converts into that buffer.
 * The buffer is reused, so a caller must take the samples before calling Convert again.
 */
#include "platform/audio/AudioConverter.h"

#include <algorithm>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "platform/audio/MediaInput.h"

#include "platform/audio/FfmpegLibrary.h"
// Last: FFmpeg calls from here on go through the table loaded at first use.
#include "platform/audio/FfmpegCalls.h"

namespace platform {
namespace {

// Packs a layout into one number that is cheap to compare per frame: channel count in the top
// byte, order from bit 48, speaker mask below. Native stereo with mask 3 gives 0x0201000000000003.
// The mask shares a union with other data, so it is read for native order alone.
uint64_t LayoutHash(const AVChannelLayout& l) {
    return (static_cast<uint64_t>(l.nb_channels) << 56) ^ (static_cast<uint64_t>(l.order) << 48) ^
           (l.order == AV_CHANNEL_ORDER_NATIVE ? l.u.mask : 0);
}

}  // namespace

AudioConverter::AudioConverter(int outChannels, Format format, int outRate)
    : outChannels_(outChannels < 2 ? 1 : 2), format_(format), outRate_(outRate) {}

AudioConverter::~AudioConverter() {
    swr_free(&swr_);
}

bool AudioConverter::Configure(const AVFrame* frame) {
    const uint64_t hash = LayoutHash(frame->ch_layout);
    if (swr_ && frame->sample_rate == inRate_ && frame->format == inFormat_ &&
        hash == inLayoutHash_) {
        return true;
    }
    swr_free(&swr_);
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, outChannels_);
    AVChannelLayout inLayout;
    // A frame that does not say which speakers it has gets FFmpeg's default layout for its channel
    // count, with 0 channels taken as 1.
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame->ch_layout.nb_channels <= 0) {
        av_channel_layout_default(&inLayout, std::max(frame->ch_layout.nb_channels, 1));
    } else {
        av_channel_layout_copy(&inLayout, &frame->ch_layout);
    }
    const AVSampleFormat outFormat =
        format_ == Format::Int16 ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLT;
    int rc = swr_alloc_set_opts2(&swr_, &outLayout, outFormat, outRate_, &inLayout,
                                 static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0,
                                 nullptr);
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    if (rc >= 0) rc = swr_init(swr_);
    if (rc < 0) {
        error_ = "resampler: " + MediaInput::ErrorText(rc);
        // Leaves swr_ null, so the next frame sets up again instead of matching the values
        // remembered from an earlier success.
        swr_free(&swr_);
        return false;
    }
    inRate_ = frame->sample_rate;
    inFormat_ = frame->format;
    inLayoutHash_ = hash;
    return true;
}

int AudioConverter::Convert(const AVFrame* frame) {
    if (frame && !Configure(frame)) return -1;
    if (!swr_) return 0;
    const int inSamples = frame ? frame->nb_samples : 0;
    const int capacity = swr_get_out_samples(swr_, inSamples);
    if (capacity <= 0) return 0;
    const size_t bytesPerFrame =
        static_cast<size_t>(outChannels_) * (format_ == Format::Int16 ? 2 : 4);
    // Grows but never shrinks: 1000 stereo 16-bit frames need 1000 * 4 = 4000 bytes, and smaller
    // frames later reuse them.
    if (buffer_.size() < static_cast<size_t>(capacity) * bytesPerFrame) {
        buffer_.resize(static_cast<size_t>(capacity) * bytesPerFrame);
    }
    uint8_t* out[] = {buffer_.data()};
    // Null input with 0 samples makes the resampler hand out its held tail. extended_data is used
    // because it also reaches the planes of frames with more than eight channels.
    const int n =
        swr_convert(swr_, out, capacity,
                    frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr, inSamples);
    if (n < 0) {
        error_ = "resampler: " + MediaInput::ErrorText(n);
        return -1;
    }
    return n;
}

}  // namespace platform
