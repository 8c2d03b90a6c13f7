#include "motion/SoundSpectrum.h"

#include "platform/audio/AudioSource.h"

void SoundSpectrum::Update() {
    // Without a source the bins are silence: the last frame's bar heights, which the step
    // leaves in `samples`, must not be read back as bins (the bars would climb to full height).
    if (platform::AudioSource* source = audioSource.Get()) {
        source->GetSpectrumData(samples, 0, platform::FftWindow::Hanning);
    } else {
        samples.fill(0.0f);
    }
    Apply();
}
