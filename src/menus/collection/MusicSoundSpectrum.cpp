/*
 * Chooses the audio source anew each frame, reads its spectrum into samples, then steps the bars;
 * the read must come first because Apply uses whatever samples holds.
 */
#include "menus/collection/MusicSoundSpectrum.h"

#include "content/Global.h"
#include "platform/audio/AudioSource.h"
#include "presentation/Sound2.h"

platform::AudioSource* MusicSoundSpectrum::Source() const {
    if (platform::AudioSource* own = audioSource.Get()) return own;
    const Sound2* sound = Global::instance ? Global::Sound() : nullptr;
    if (!sound) return nullptr;
    const int32_t index = sound->currentMusicIndex;
    // An index outside the list yields null, which Update still hands to Read.
    if (index < 0 || static_cast<size_t>(index) >= sound->musics.size()) return nullptr;
    return sound->musics[static_cast<size_t>(index)].Get();
}

void MusicSoundSpectrum::Update() {
    Read(Source(), samples);
    Apply();
}
