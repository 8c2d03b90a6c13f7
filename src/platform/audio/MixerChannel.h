#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/FftWindow.h"
#include "platform/audio/MixerCommand.h"

namespace platform {

class AudioClip;
class AudioStream;
class Mixer;
struct MixerChannelState;

// One voice of the mixer as the main thread sees it: a clip with volume and loop, the play,
// stop, pause and one-shot operations, and read-outs of what the audio thread has done with it.
// Settings are kept here and read back at once; the audio thread follows through the mixer's
// command queue. The channel attaches to the current mixer when first used; without a mixer it
// keeps its settings and stays silent. AudioSource puts one on a scene object; the movie player
// uses one directly for its own sound.
class MixerChannel {
public:
    MixerChannel() = default;
    ~MixerChannel();
    MixerChannel(const MixerChannel&) = delete;
    MixerChannel& operator=(const MixerChannel&) = delete;

    // Setting a clip stops the channel (also when it is the same clip).
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // 0..1, clamped.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetLoop(bool loop);
    bool Loop() const { return loop_; }

    // Plays the clip from its start (again, when it is playing); nothing without a clip.
    void Play();
    // Stops the clip, the stream and every one-shot; the clip stays set.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once on top of whatever the channel plays, at volume × scale, leaving the
    // channel's own clip alone. Stop ends it too.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Plays a stream in place of the clip (which stays set) until the stream is drained.
    void PlayStream(std::shared_ptr<AudioStream> stream);
    // The stream last given to PlayStream, until Play, Stop or a new clip.
    const std::shared_ptr<AudioStream>& Stream() const { return stream_; }

    // The clip, a one-shot or a stream is sounding; false while paused.
    bool IsPlaying() const;
    bool IsPaused() const { return requested_ && paused_; }
    // Play position of the clip in sample frames, as the audio thread last reported it.
    int64_t TimeSamples() const;
    double Time() const;
    // Moves the play position of the clip (clamped to the clip).
    void SetTimeSamples(int64_t position);

    // The latest samples that this channel sent to the output (after its volume), oldest first;
    // zeros where nothing played. Only channel 0 (left) is kept: another channel is not
    // supported (std::invalid_argument); more than 4096 samples is out of range.
    void GetOutputData(std::span<float> samples, int channel) const;
    // The magnitude spectrum of the latest 2 × samples.size() output samples of channel 0
    // (see SpectrumAnalyzer): samples.size() is a power of two from 8 to 2048.
    void GetSpectrumData(std::span<float> samples, int channel, FftWindow window) const;

    Mixer* GetMixer() const { return mixer_; }

private:
    friend class Mixer;

    // Attaches to the current mixer if not attached yet; false when there is none.
    bool Ensure();
    // The mixer is going away.
    void OnMixerGone();
    void Send(MixerCommand::Type type, const void* object = nullptr, float value = 0.0f,
              int64_t position = 0);

    Mixer* mixer_ = nullptr;
    MixerChannelState* state_ = nullptr;
    std::shared_ptr<const AudioClip> clip_;
    std::shared_ptr<AudioStream> stream_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool requested_ = false;  // Play, a one-shot or a stream was asked for and not stopped since
    bool paused_ = false;
    uint32_t serial_ = 0;
};

}  // namespace platform
