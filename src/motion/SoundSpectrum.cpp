/*
 * Each frame reads the bands, then steps the bars; Step overwrites samples, so Read must run
 * before it.
 */
#include "motion/SoundSpectrum.h"

#include "platform/audio/AudioSource.h"

void SoundSpectrum::Update() {
    Read(audioSource.Get(), samples);
    Apply();
}
