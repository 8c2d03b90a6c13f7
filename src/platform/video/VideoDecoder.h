#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/video/VideoAspectRatio.h"
#include "platform/video/VideoFit.h"

namespace platform {

class AudioStream;
class VideoClip;

// Decodes a movie on its own thread: the picture into a few RGBA frames fitted to the target
// size, which the main thread takes in order and gives back, and sound track 0 into an audio
// stream at the mixer's rate. At the end it starts over (each pass continues the time line) or
// finishes. The thread waits only for free frames; sound that finds its stream full is dropped,
// so a movie never stalls on a mixer that does not run.
class VideoDecoder {
public:
    static constexpr int FrameSlots = 3;
    // Sound the stream holds ahead of the mixer.
    static constexpr int AudioBufferFrames = 48000;

    struct Settings {
        int targetWidth = 0;  // 0 × 0: the movie's own size
        int targetHeight = 0;
        VideoAspectRatio aspect = VideoAspectRatio::FitHorizontally;
        bool bottomUp = false;  // rows of the frames bottom row first
        bool loop = false;
        std::shared_ptr<AudioStream> audio;  // nullptr: the sound track is not decoded
    };

    struct Frame {
        std::vector<uint8_t> rgba;
        int width = 0;
        int height = 0;
        double time = 0;      // seconds on the movie's time line, passes added up
        double passTime = 0;  // seconds from the start of its pass
        int64_t index = 0;    // number of the frame within its pass
        int pass = 0;
        VideoFit fit;  // the layout the margins were cleared for
        bool bottomUp = false;
    };

    struct Info {
        bool open = false;
        int width = 0;
        int height = 0;
        double frameRate = 0;
        double length = 0;  // seconds of one pass, as the container tells
        int64_t frameCount = 0;
    };

    // Starts the thread at once.
    VideoDecoder(std::shared_ptr<const VideoClip> clip, Settings settings);
    // Stops the thread and waits for it.
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Main thread: the oldest decoded frame not yet given back, or nullptr. It stays valid and
    // unchanged until PopFront.
    const Frame* Front() { return Peek(0); }
    // The frame after n others, or nullptr.
    const Frame* Peek(size_t n);
    void PopFront();
    // Waits until more than n frames are ready or no more will come; false after the timeout.
    bool WaitForFrames(size_t n, double timeoutSeconds);
    // The thread has finished: no frames beyond those ready will come.
    bool DecodingDone();
    // No further frames will come and every one has been taken: the movie ended without
    // looping, or failed.
    bool Ended();
    bool Failed(std::string* error);
    Info GetInfo();

    void SetLoop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }
    void SetTarget(int width, int height, VideoAspectRatio aspect, bool bottomUp);

private:
    struct Codecs;

    void Run();
    void Decode(Codecs& c);
    bool DecodeVideo(Codecs& c);
    void DecodeAudio(Codecs& c, bool flush);
    bool EndPass(Codecs& c);
    void ConvertFrame(Codecs& c, Frame& slot);
    void WriteAudio(const float* frames, int64_t count);
    void WriteSilence(int64_t count);
    Frame* AcquireSlot();
    void Publish(Frame* frame);
    void Fail(std::string error);

    std::shared_ptr<const VideoClip> clip_;
    std::shared_ptr<AudioStream> audio_;

    std::mutex mutex_;
    std::condition_variable freed_;
    std::condition_variable published_;
    std::vector<std::unique_ptr<Frame>> storage_;
    std::vector<Frame*> free_;
    std::vector<Frame*> ready_;  // oldest first
    Info info_;
    bool ended_ = false;
    bool failed_ = false;
    std::string error_;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    VideoAspectRatio aspect_ = VideoAspectRatio::FitHorizontally;
    bool bottomUp_ = false;

    std::atomic<bool> abort_{false};
    std::atomic<bool> loop_{false};
    std::thread thread_;
};

}  // namespace platform
