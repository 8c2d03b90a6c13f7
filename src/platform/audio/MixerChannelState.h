#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace platform {

class AudioClip;
class AudioStream;

// What the audio thread keeps for one channel, and the few values it publishes back to the main
// thread (playing state, position, the tap of recent output). Owned by the mixer; the main
// thread touches only the atomics.
struct MixerChannelState {
    static constexpr int TapSize = 4096;  // power of two
    static constexpr int MaxOneShots = 16;

    struct OneShot {
        const AudioClip* clip = nullptr;
        int64_t position = 0;
        float scale = 1.0f;
    };

    // Audio thread only.
    const AudioClip* clip = nullptr;
    AudioStream* stream = nullptr;
    int64_t position = 0;
    bool voiceActive = false;  // the clip (or stream) is sounding
    bool streaming = false;    // the voice reads the stream instead of the clip
    bool paused = false;
    bool loop = false;
    bool silentReported = true;
    float volume = 1.0f;
    float appliedVolume = 1.0f;
    uint32_t serial = 0;
    int tapIdleFrames = TapSize;
    int oneShotCount = 0;
    std::array<OneShot, MaxOneShots> oneShots{};

    // Written by the audio thread, read by the main thread.
    std::atomic<uint32_t> doneSerial{0};
    std::atomic<int64_t> publishedPosition{0};
    std::atomic<uint64_t> tapWritten{0};
    // The last TapSize samples of the channel's left output, made by the main thread before the
    // channel's first sound (most channels never sound, and keep none).
    std::atomic<std::atomic<float>*> tap{nullptr};

    MixerChannelState() = default;
    MixerChannelState(const MixerChannelState&) = delete;
    MixerChannelState& operator=(const MixerChannelState&) = delete;
    ~MixerChannelState() { delete[] tap.load(std::memory_order_relaxed); }
};

}  // namespace platform
