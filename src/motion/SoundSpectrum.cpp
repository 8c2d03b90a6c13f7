#include "motion/SoundSpectrum.h"

#include "platform/audio/AudioSource.h"

void SoundSpectrum::Update() {
    if (platform::AudioSource* source = audioSource.Get())
        source->GetSpectrumData(samples, 0, platform::FftWindow::Hanning);
    Apply();
}
