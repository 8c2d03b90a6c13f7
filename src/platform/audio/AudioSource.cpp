/*
 * Lets a mixer channel start sounds while the component is active and enabled, and stops it when
 * the component is switched off. Clip, loop, volume and playback state live in the channel;
 * playOnAwake_ is kept here.
 */
#include "platform/audio/AudioSource.h"

#include <string>

#include "platform/assets/Binder.h"
#include "platform/core/Log.h"

namespace platform {

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning(std::string(what) + " of " + ToString() +
                 ": the audio source is switched off and plays nothing");
    return false;
}

void AudioSource::Bind(Binder& b) {
    // The channel owns loop and volume, so the present values are copied out, bound, and put back
    // through the setters.
    bool loop = Loop();
    float volume = Volume();
    b.Value("loop", loop);
    b.Value("volume", volume);
    b.Value("playOnAwake", playOnAwake_);
    SetLoop(loop);
    SetVolume(volume);
}

void AudioSource::Play() {
    if (CanPlay("Play")) channel_.Play();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (CanPlay("PlayOneShot")) channel_.PlayOneShot(std::move(clip), volumeScale);
}

void AudioSource::PlayStream(std::shared_ptr<AudioStream> stream) {
    if (CanPlay("PlayStream")) channel_.PlayStream(std::move(stream));
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && Clip()) channel_.Play();
}

void AudioSource::OnDisable() {
    channel_.Stop();
}

}  // namespace platform
