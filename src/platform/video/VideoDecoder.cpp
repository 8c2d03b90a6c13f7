/*
 * Reads, decodes and scales a movie on one worker thread and hands the pictures over through a
 * fixed set of frames. A frame circulates: AcquireSlot takes it from free_, DecodeVideo fills it,
 * Publish queues it in ready_, and PopFront returns it to free_. Run opens the container and
 * codecs, then Decode feeds packets until EndPass either rewinds for another pass or ends the run.
 * mutex_ guards both lists, the info, the end and failure state and the target settings, while
 * abort_ and loop_ are atomics. freed_ wakes the worker, and published_ wakes a caller in
 * WaitForFrames.
 */
#include "platform/video/VideoDecoder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "platform/audio/AudioConverter.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/MediaInput.h"
#include "platform/audio/Mixer.h"
#include "platform/video/VideoClip.h"

#include "platform/audio/FfmpegLibrary.h"
// Last: FFmpeg calls from here on go through the table loaded at first use.
#include "platform/audio/FfmpegCalls.h"

namespace platform {

// Everything FFmpeg of one decoding run; lives on the worker thread's stack.
struct VideoDecoder::Codecs {
    std::unique_ptr<MediaInput> input;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* sws = nullptr;
    std::unique_ptr<AudioConverter> converter;
    std::vector<uint8_t> cropScratch;

    double origin = 0;  // seconds of the container's start
    double frameDuration = 1.0 / 30;
    double length = 0;
    // The pass in progress.
    int pass = 0;
    // Sum of the lengths of the finished passes, added to each picture's time so that the time
    // line keeps rising over the loops.
    double passOffset = 0;
    int64_t passIndex = 0;
    double lastTime = -1;  // time of the last picture of the pass, from its start
    int64_t passAudioFrames = 0;
    bool firstAudio = true;

    // The body runs before the members are destroyed, so the codec contexts go while the input
    // still exists. These FFmpeg calls accept null, so a run that gave up halfway is cleaned up
    // the same way.
    ~Codecs() {
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(sws);
    }
};

VideoDecoder::VideoDecoder(std::shared_ptr<const VideoClip> clip, Settings settings)
    : clip_(std::move(clip)),
      audio_(std::move(settings.audio)),
      targetWidth_(std::max(settings.targetWidth, 0)),
      targetHeight_(std::max(settings.targetHeight, 0)),
      aspect_(settings.aspect),
      bottomUp_(settings.bottomUp) {
    loop_.store(settings.loop);
    // storage_ owns the frames for the decoder's whole life; free_ and ready_ only pass plain
    // pointers to them around.
    for (int i = 0; i < FrameSlots; ++i) {
        storage_.push_back(std::make_unique<Frame>());
        free_.push_back(storage_.back().get());
    }
    // At most FrameSlots pointers are ever queued, so Publish does not reallocate.
    ready_.reserve(FrameSlots);
    // Started last, because Run uses the frames, lists and settings prepared above.
    thread_ = std::thread([this] { Run(); });
}

VideoDecoder::~VideoDecoder() {
    {
        // Set under the lock so that the worker cannot test the condition in AcquireSlot, miss the
        // notification and then sleep for good.
        std::lock_guard lock(mutex_);
        abort_.store(true);
    }
    freed_.notify_all();
    // The worker uses the members, so it must be gone before they are destroyed.
    if (thread_.joinable()) thread_.join();
}

const VideoDecoder::Frame* VideoDecoder::Peek(size_t n) {
    std::lock_guard lock(mutex_);
    // The pointer may be used after the lock is released: the worker writes only into frames taken
    // from free_, and this one gets there only through PopFront.
    return n < ready_.size() ? ready_[n] : nullptr;
}

void VideoDecoder::PopFront() {
    {
        std::lock_guard lock(mutex_);
        if (ready_.empty()) return;
        free_.push_back(ready_.front());
        ready_.erase(ready_.begin());
    }
    freed_.notify_one();
}

bool VideoDecoder::DecodingDone() {
    std::lock_guard lock(mutex_);
    return ended_;
}

bool VideoDecoder::Ended() {
    std::lock_guard lock(mutex_);
    return ended_ && ready_.empty();
}

bool VideoDecoder::Failed(std::string* error) {
    std::lock_guard lock(mutex_);
    if (failed_ && error) *error = error_;
    return failed_;
}

VideoDecoder::Info VideoDecoder::GetInfo() {
    // Returns a copy; open stays false until Run has filled in the details.
    std::lock_guard lock(mutex_);
    return info_;
}

void VideoDecoder::SetTarget(int width, int height, VideoAspectRatio aspect, bool bottomUp) {
    // Takes effect with the next picture converted. Frames already in ready_ keep the size and row
    // order they were made with.
    std::lock_guard lock(mutex_);
    targetWidth_ = std::max(width, 0);
    targetHeight_ = std::max(height, 0);
    aspect_ = aspect;
    bottomUp_ = bottomUp;
}

void VideoDecoder::Fail(std::string error) {
    {
        std::lock_guard lock(mutex_);
        // A failure also counts as the end, which releases WaitForFrames and lets Ended become
        // true.
        failed_ = true;
        ended_ = true;
        error_ = std::move(error);
    }
    published_.notify_all();
    if (audio_) audio_->Finish();
}

VideoDecoder::Frame* VideoDecoder::AcquireSlot() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [this] { return !free_.empty() || abort_.load(); });
    // Checked before the free list, so a shutdown does not start another picture even when a frame
    // is available.
    if (abort_.load()) return nullptr;
    Frame* f = free_.back();
    free_.pop_back();
    return f;
}

void VideoDecoder::Publish(Frame* frame) {
    {
        std::lock_guard lock(mutex_);
        ready_.push_back(frame);
    }
    published_.notify_all();
}

bool VideoDecoder::WaitForFrames(size_t n, double timeoutSeconds) {
    std::unique_lock lock(mutex_);
    // True can also mean that the decoder has ended with n or fewer frames ready, so the caller
    // has to look again with Peek. With n at FrameSlots or above only the end can satisfy the
    // wait.
    return published_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                               [&] { return ready_.size() > n || ended_; });
}

void VideoDecoder::Run() {
    Codecs c;
    std::string error;
    c.input = clip_->Open(&error);
    if (!c.input) return Fail(error);
    AVFormatContext* fmt = c.input->Format();
    const int videoIndex = c.input->BestStream(AVMEDIA_TYPE_VIDEO);
    if (videoIndex < 0) return Fail("no picture track");
    c.videoStream = fmt->streams[videoIndex];
    c.video = c.input->OpenDecoder(videoIndex, &error);
    if (!c.video) return Fail(error);
    // Without a stream to write to, the index stays -1 and no sound decoder is opened.
    const int audioIndex = audio_ ? c.input->BestStream(AVMEDIA_TYPE_AUDIO) : -1;
    if (audioIndex >= 0) {
        std::string ignored;  // a movie whose sound cannot be decoded still shows its picture
        c.audio = c.input->OpenDecoder(audioIndex, &ignored);
        if (c.audio) c.audioStream = fmt->streams[audioIndex];
    }
    c.input->KeepOnlyStreams(videoIndex, c.audio ? audioIndex : -1);
    // Nothing will be written in this run, so the stream is finished right away.
    if (!c.audio && audio_) audio_->Finish();
    c.packet = av_packet_alloc();
    c.frame = av_frame_alloc();
    c.converter =
        std::make_unique<AudioConverter>(2, AudioConverter::Format::Float, Mixer::SampleRate);

    Info info;
    info.open = true;
    info.width = c.video->width;
    info.height = c.video->height;
    const AVRational rate = av_guess_frame_rate(fmt, c.videoStream, nullptr);
    // Falls back to 30 pictures a second when the container gives no usable rate, which also keeps
    // the division below valid.
    info.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
    c.frameDuration = 1.0 / info.frameRate;
    info.length = c.input->Seconds(videoIndex);
    c.length = info.length;
    // nb_frames is 0 when the container does not state it; the count is then estimated, so 10 s at
    // 25 pictures a second gives 250.
    info.frameCount = c.videoStream->nb_frames > 0
                          ? c.videoStream->nb_frames
                          : static_cast<int64_t>(std::llround(info.length * info.frameRate));
    // start_time counts in units of 1/AV_TIME_BASE, so 1400000 becomes 1.4 s. Picture and sound
    // times both subtract it, which keeps them on one time line starting near 0.
    c.origin = fmt->start_time != AV_NOPTS_VALUE
                   ? static_cast<double>(fmt->start_time) / AV_TIME_BASE
                   : 0.0;
    {
        // Stored in one go, so that a reader who sees open set also sees the other values.
        std::lock_guard lock(mutex_);
        info_ = info;
    }
    Decode(c);
}

void VideoDecoder::Decode(Codecs& c) {
    AVFormatContext* fmt = c.input->Format();
    while (!abort_.load(std::memory_order_relaxed)) {
        const int rc = av_read_frame(fmt, c.packet);
        if (rc < 0) {
            // The end of the container (or a read error, which ends the pass the same way).
            if (c.video) avcodec_send_packet(c.video, nullptr);
            // The null packet sent above makes the decoder give out the pictures it still held
            // back. They have to be taken before EndPass, which measures the pass by the last
            // picture's time.
            if (!DecodeVideo(c)) return;
            if (c.audio) {
                avcodec_send_packet(c.audio, nullptr);
                DecodeAudio(c, true);
            }
            if (!EndPass(c)) return;
            continue;
        }
        if (c.packet->stream_index == c.videoStream->index) {
            // A damaged packet is skipped; the decoder picks up at the next good one.
            if (avcodec_send_packet(c.video, c.packet) >= 0 && !DecodeVideo(c)) {
                av_packet_unref(c.packet);
                return;
            }
        } else if (c.audioStream && c.packet->stream_index == c.audioStream->index) {
            if (avcodec_send_packet(c.audio, c.packet) >= 0) DecodeAudio(c, false);
        }
        av_packet_unref(c.packet);
    }
}

bool VideoDecoder::DecodeVideo(Codecs& c) {
    while (avcodec_receive_frame(c.video, c.frame) >= 0) {
        const int64_t ts = c.frame->best_effort_timestamp;
        // A timestamp of 216000 in a 1/90000 time base is 2.4 s; with an origin of 1.4 s the
        // picture belongs at 1.0 s. Without a timestamp the time follows from the picture's number
        // and the frame rate.
        double t = ts != AV_NOPTS_VALUE ? ts * av_q2d(c.videoStream->time_base) - c.origin
                                        : static_cast<double>(c.passIndex) * c.frameDuration;
        // Times never run backwards within a pass and never start below 0. VideoPlayer relies on
        // this order, as it stops looking at the first picture that is not yet due.
        t = std::max(t, c.lastTime < 0 ? 0.0 : c.lastTime);
        // Blocks while all frames are waiting to be shown, which is what holds the decoder back to
        // the speed of playback.
        Frame* slot = AcquireSlot();
        if (!slot) {
            av_frame_unref(c.frame);
            return false;
        }
        ConvertFrame(c, *slot);
        slot->time = c.passOffset + t;
        slot->passTime = t;
        slot->index = c.passIndex++;
        slot->pass = c.pass;
        c.lastTime = t;
        av_frame_unref(c.frame);
        // Comes after all fields are set, since the main thread reads the frame without the lock
        // from here on.
        Publish(slot);
    }
    return true;
}

void VideoDecoder::DecodeAudio(Codecs& c, bool flush) {
    // Sound past the picture's end would pile up over the passes of a looping movie.
    const int64_t limit = c.length > 0 ? std::llround(c.length * Mixer::SampleRate) : INT64_MAX;
    auto write = [&](int n) {
        if (n <= 0) return;  // nothing converted, or the conversion failed
        // With a limit of 480000 and 479500 frames counted, a block of 1024 keeps 500. The count
        // then rises by the full 1024, the difference turns negative, and later blocks are clamped
        // to 0.
        const int64_t keep = std::clamp<int64_t>(limit - c.passAudioFrames, 0, n);
        WriteAudio(reinterpret_cast<const float*>(c.converter->Data()), keep);
        c.passAudioFrames += n;
    };
    while (avcodec_receive_frame(c.audio, c.frame) >= 0) {
        if (c.firstAudio) {
            // Line the sound up with the picture's time line.
            c.firstAudio = false;
            const int64_t ts = c.frame->best_effort_timestamp;
            if (ts != AV_NOPTS_VALUE) {
                const double t = ts * av_q2d(c.audioStream->time_base) - c.origin;
                // A track whose first sound lies at 0.5 s gets half a second of silence in front;
                // one that starts at or before 0 gets none.
                if (t > 0) WriteSilence(std::llround(t * Mixer::SampleRate));
            }
        }
        const int n = c.converter->Convert(c.frame);
        av_frame_unref(c.frame);
        write(n);
    }
    if (flush) write(c.converter->Convert(nullptr));
}

void VideoDecoder::WriteAudio(const float* frames, int64_t count) {
    // What does not fit is dropped: the movie never waits for the mixer.
    if (audio_ && count > 0) audio_->Write(frames, static_cast<size_t>(count));
}

void VideoDecoder::WriteSilence(int64_t count) {
    // Shared block of silence, written in pieces: 2500 frames go out as 1024, 1024 and 452. A
    // count of zero or less writes nothing.
    static const float zeros[1024 * AudioStream::Channels] = {};
    while (count > 0) {
        const int64_t n = std::min<int64_t>(count, 1024);
        WriteAudio(zeros, n);
        count -= n;
    }
}

bool VideoDecoder::EndPass(Codecs& c) {
    // The last picture lasts one frame more: at 25 pictures a second, a last time of 9.96 s makes
    // a pass of 10 s. Without pictures the container's length is used.
    const double passLength = c.lastTime >= 0 ? c.lastTime + c.frameDuration : c.length;
    if (c.audio) {
        const int64_t want = std::llround(passLength * Mixer::SampleRate);
        if (c.passAudioFrames < want) WriteSilence(want - c.passAudioFrames);
    }
    // A pass without pictures would loop forever without showing anything.
    const bool again = loop_.load(std::memory_order_relaxed) && c.passIndex > 0;
    // A container that cannot be rewound ends the movie just as if looping were off.
    if (!again || !c.input->Rewind()) {
        if (audio_) audio_->Finish();
        {
            std::lock_guard lock(mutex_);
            ended_ = true;
        }
        published_.notify_all();
        return false;
    }
    // The end of the pass put the decoders into draining; they take no new packets until they are
    // flushed.
    avcodec_flush_buffers(c.video);
    if (c.audio) avcodec_flush_buffers(c.audio);
    // A fresh converter carries nothing over from the finished pass.
    c.converter =
        std::make_unique<AudioConverter>(2, AudioConverter::Format::Float, Mixer::SampleRate);
    // After two passes of 10 s, a picture at 0.04 s of the third gets the time 20.04.
    c.passOffset += passLength;
    ++c.pass;
    c.passIndex = 0;
    c.lastTime = -1;
    c.passAudioFrames = 0;
    c.firstAudio = true;
    return true;
}

void VideoDecoder::ConvertFrame(Codecs& c, Frame& slot) {
    const int fw = c.frame->width, fh = c.frame->height;
    int tw, th;
    VideoAspectRatio aspect;
    bool bottomUp;
    {
        // Copied together so that one picture uses one consistent set of settings, while the slow
        // scaling runs without the lock.
        std::lock_guard lock(mutex_);
        tw = targetWidth_;
        th = targetHeight_;
        aspect = aspect_;
        bottomUp = bottomUp_;
    }
    if (tw <= 0 || th <= 0) {
        tw = fw;
        th = fh;
    }
    const VideoFit fit = VideoFit::Compute(fw, fh, tw, th, aspect);
    const size_t bytes = static_cast<size_t>(tw) * th * 4;
    // With an unchanged layout the new picture covers exactly the pixels of the old one, so the
    // margins need no clearing. Any change would leave remains of the old picture there.
    if (slot.rgba.size() != bytes || slot.width != tw || slot.height != th || !(slot.fit == fit) ||
        slot.bottomUp != bottomUp) {
        slot.rgba.assign(bytes, 0);  // margins the movie does not cover stay transparent
        slot.width = tw;
        slot.height = th;
        slot.fit = fit;
        slot.bottomUp = bottomUp;
    }
    // Keeps the scaler as long as sizes and pixel format stay the same, and replaces it when one
    // of them changes.
    c.sws =
        sws_getCachedContext(c.sws, fw, fh, static_cast<AVPixelFormat>(c.frame->format), fit.width,
                             fit.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!c.sws) return;
    const int* coefficients = sws_getCoefficients(
        c.frame->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT);
    // The source range follows the frame, the output uses the full range. 1 << 16 is 1.0 in 16.16
    // fixed point, so contrast and saturation stay neutral.
    sws_setColorspaceDetails(c.sws, coefficients, c.frame->color_range == AVCOL_RANGE_JPEG,
                             coefficients, 1, 0, 1 << 16, 1 << 16);
    // Row r of the target, counted from the top, in the order the sink wants.
    auto row = [&](int r) {
        // With 720 rows stored bottom-up, row 0 starts at stored row 719.
        return slot.rgba.data() + static_cast<size_t>(bottomUp ? th - 1 - r : r) * tw * 4;
    };
    if (fit.Inside(tw, th)) {
        // A negative stride writes the rows upwards.
        uint8_t* dst[] = {row(fit.y) + static_cast<size_t>(fit.x) * 4};
        // The stride spans the whole target row, not just the picture, so the margins at the sides
        // are stepped over.
        const int stride[] = {bottomUp ? -tw * 4 : tw * 4};
        sws_scale(c.sws, c.frame->data, c.frame->linesize, 0, fh, dst, stride);
        return;
    }
    // Cut off: scale the whole picture aside, then copy the part that shows.
    c.cropScratch.resize(static_cast<size_t>(fit.width) * fit.height * 4);
    uint8_t* dst[] = {c.cropScratch.data()};
    const int stride[] = {fit.width * 4};
    sws_scale(c.sws, c.frame->data, c.frame->linesize, 0, fh, dst, stride);
    // A picture 1920 wide centred in a target of 1080 has x = -420, so x0 is 0 and x1 is 1080. The
    // copy then starts at column 420 of the scaled picture.
    const int x0 = std::max(0, fit.x), x1 = std::min(tw, fit.x + fit.width);
    const int y0 = std::max(0, fit.y), y1 = std::min(th, fit.y + fit.height);
    for (int y = y0; y < y1; ++y) {
        std::memcpy(
            row(y) + static_cast<size_t>(x0) * 4,
            c.cropScratch.data() + (static_cast<size_t>(y - fit.y) * fit.width + (x0 - fit.x)) * 4,
            static_cast<size_t>(x1 - x0) * 4);
    }
}

}  // namespace platform
