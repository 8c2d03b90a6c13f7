#include "motion/SoundSpectrum.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Binder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

void SoundSpectrum::Bind(platform::Binder& b) {
    b.OptionalRef("audioSource", audioSource);
    b.OptionalRef("parent", parent);
    b.Value("logBase", logBase);
    b.Value("floorValue", floorValue);
    b.Value("multiply", multiply);
}

void SoundSpectrum::Update() {
    if (platform::AudioSource* source = audioSource.Get())
        source->GetSpectrumData(samples, 0, platform::FftWindow::Hanning);
    Apply();
}

void SoundSpectrum::Apply() {
    const float logOfBase = std::log(logBase);
    for (size_t i = 0; i < SAMPLES_COUNT; ++i) {
        float v = samples[i];
        if (v > 0) {
            const float scaled = (floorValue + std::log(v) / logOfBase) * multiply;
            if (!std::isnan(scaled)) v = scaled;
        } else {
            v = 1.0f;
        }
        samples[i] = v;
        average[i] = std::clamp((average[i] + v) / 2.0f, MinHeight, MaxHeight);
    }
    platform::SceneObject* bars = parent.Get();
    if (!bars) return;
    // Child k reads entry k; a row of more than 63 bars leaves the extra ones as they are.
    const int count = std::min(bars->ChildCount(), static_cast<int>(SAMPLES_COUNT) - 1);
    for (int k = 1; k <= count; ++k) {
        platform::RectTransform* rt = platform::RectTransform::Of(bars->GetChild(k - 1));
        if (!rt) continue;
        rt->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical,
                                      average[static_cast<size_t>(k)]);
    }
}
