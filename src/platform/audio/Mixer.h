#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerCommand.h"
#include "platform/audio/MixerReturn.h"
#include "platform/audio/SpscRing.h"

namespace platform {

class MixerChannel;
struct MixerChannelState;

// Mixes every playing channel into 48 kHz stereo float output.
//
// The main thread changes channels (MixerChannel, AudioSource) and the mixer turns each change
// into a command on a lock-free queue; the thread that renders takes the commands at the start of
// each block, so the main thread never waits for audio. What the audio thread learns (a sound
// has ended, the play position, the recent output) comes back through atomics, and objects it no
// longer needs (clips, streams, removed channels) come back through a second queue so that they
// are always freed on the main thread.
//
// Who renders is the clock:
//   Manual  nobody: tests call Render to pull output synchronously.
//   Device  SDL's audio callback (a sound card, or SDL's dummy driver when none can be opened).
//   Frames  Update renders one game frame of audio (800 frames) and discards it, so sounds
//           end in step with the 60 fps clock: for headless, deterministic runs.
// There is one current mixer (the last one made); channels attach to it when first used.
class Mixer {
public:
    static constexpr int SampleRate = AudioClip::SampleRate;
    static constexpr int Channels = 2;
    static constexpr int FramesPerGameFrame = SampleRate / 60;
    enum class Clock { Manual, Device, Frames };

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    static Mixer* Current();

    // Starts the audio subsystem of SDL and opens the default output device; when that fails,
    // SDL's dummy driver, which consumes audio in real time without a sound card; when even that
    // fails, the frame clock. Returns true when a device (real or dummy) runs.
    bool OpenDevice(int bufferFrames = 512);
    // Renders from Update, one game frame of audio at a time (see Clock).
    void UseFrameClock();
    // Closes the device (if any) and returns to the manual clock.
    void Close();
    Clock GetClock() const { return clock_; }
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...); empty without a device.
    const std::string& DriverName() const { return driver_; }

    // Main thread, once per frame: frees what the audio thread has let go, reports what it
    // had to drop (at most once a second of frames) and, on the frame clock, renders one frame
    // of audio.
    void Update();

    // The most channels mixed at once; channels attached past it stay silent (and are logged).
    static constexpr size_t MaxChannels = 1024;

    // Mixes the next frames into out (interleaved stereo, frames * 2 floats). Called by the
    // device's thread, by Update on the frame clock, or by tests on the manual clock; never by
    // two threads at once.
    void Render(float* out, int frames);

    // Channels attached to this mixer, and the clips and streams it keeps alive for its thread.
    size_t ChannelCount() const { return channels_.size(); }
    size_t PinnedCount() const { return pins_.size(); }

private:
    friend class MixerChannel;

    static constexpr int BlockFrames = 512;
    static constexpr int RampFrames = 256;
    static constexpr int ReportEveryFrames = 60;

    struct Pin {
        const void* key;
        std::shared_ptr<const void> owner;
        int uses;
    };

    // Main thread.
    MixerChannelState* Attach(MixerChannel* channel);
    void Detach(MixerChannel* channel, MixerChannelState* state);
    void Send(const MixerCommand& command);
    void FlushOverflow();
    void DrainReturns();
    void ReportLosses();
    void PinObject(std::shared_ptr<const void> object);
    void Unpin(const void* key);

    // Audio thread.
    void Apply(const MixerCommand& c);
    void MixChannel(MixerChannelState& s, float* out, int frames);
    void ReleaseObject(const void* object);
    void StopVoice(MixerChannelState& s);
    void StopOneShots(MixerChannelState& s);
    void SendReturn(const MixerReturn& r);
    void FlushPendingReturns();
    static void DeviceCallback(void* userdata, uint8_t* stream, int len);

    Clock clock_ = Clock::Manual;
    std::string driver_;
    uint32_t device_ = 0;
    enum class Subsystem { None, Default, Dummy } subsystem_ = Subsystem::None;

    // Main thread.
    std::vector<MixerChannel*> channels_;
    std::vector<MixerChannelState*> states_;  // owned
    std::vector<Pin> pins_;
    std::deque<MixerCommand> overflow_;
    std::vector<float> frameScratch_;

    uint64_t reportedDroppedReturns_ = 0;
    uint64_t reportedIgnoredChannels_ = 0;
    int framesSinceReport_ = ReportEveryFrames;

    SpscRing<MixerCommand> commands_;
    SpscRing<MixerReturn> returns_;
    // Counted by the audio thread (which neither allocates nor logs), reported by Update.
    std::atomic<uint64_t> droppedReturns_{0};
    std::atomic<uint64_t> ignoredChannels_{0};

    // Audio thread.
    std::vector<MixerChannelState*> active_;
    std::vector<MixerReturn> pendingReturns_;
    std::vector<float> mixScratch_;

    Mixer* previous_ = nullptr;
};

}  // namespace platform
