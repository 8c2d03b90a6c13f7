#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/FftWindow.h"
#include "platform/audio/MixerChannel.h"
#include "platform/core/Component.h"

namespace platform {

class AudioClip;
class AudioStream;
class Binder;

// A sound player on a scene object: a clip with volume and loop, played, stopped, paused and
// resumed by the game, one-shots on top, and the read-outs the portraits' lip sync and the
// spectrum bars need (latest output samples, spectrum). It plays through the current mixer.
// Switching the object or the component off stops it; with playOnAwake it starts its clip each
// time it is switched on.
class AudioSource : public Component {
public:
    AudioSource() = default;

    const std::shared_ptr<const AudioClip>& Clip() const { return channel_.Clip(); }
    // Stops the source and sets the clip (nullptr: none).
    void SetClip(std::shared_ptr<const AudioClip> clip) { channel_.SetClip(std::move(clip)); }
    float Volume() const { return channel_.Volume(); }
    void SetVolume(float volume) { channel_.SetVolume(volume); }
    bool Loop() const { return channel_.Loop(); }
    void SetLoop(bool loop) { channel_.SetLoop(loop); }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Play, one-shots and streams need an active and enabled source (a warning otherwise).
    void Play();
    void Stop() { channel_.Stop(); }
    void Pause() { channel_.Pause(); }
    void UnPause() { channel_.UnPause(); }
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void PlayStream(std::shared_ptr<AudioStream> stream);
    const std::shared_ptr<AudioStream>& Stream() const { return channel_.Stream(); }

    bool IsPlaying() const { return channel_.IsPlaying(); }
    int64_t TimeSamples() const { return channel_.TimeSamples(); }
    void SetTimeSamples(int64_t position) { channel_.SetTimeSamples(position); }
    double Time() const { return channel_.Time(); }

    // Latest output samples of channel 0 (see MixerChannel::GetOutputData).
    void GetOutputData(std::span<float> samples, int channel) const {
        channel_.GetOutputData(samples, channel);
    }
    // Spectrum of the latest output of channel 0 (see MixerChannel::GetSpectrumData).
    void GetSpectrumData(std::span<float> samples, int channel, FftWindow window) const {
        channel_.GetSpectrumData(samples, channel, window);
    }

    MixerChannel& Channel() { return channel_; }

    // Authored values: "loop", "volume", "playOnAwake".
    void Bind(Binder& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const char* what) const;

    MixerChannel channel_;
    bool playOnAwake_ = false;
};

}  // namespace platform
