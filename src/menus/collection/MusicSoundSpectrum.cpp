#include "menus/collection/MusicSoundSpectrum.h"

#include <algorithm>
#include <cmath>

#include "content/Global.h"
#include "platform/assets/Binder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "presentation/Sound2.h"

void MusicSoundSpectrum::Bind(platform::Binder& b) {
    b.OptionalRef("audioSource", audioSource);
    b.OptionalRef("parent", parent);
    b.Value("logBase", logBase);
    b.Value("floorValue", floorValue);
    b.Value("multiply", multiply);
}

platform::AudioSource* MusicSoundSpectrum::Source() const {
    if (platform::AudioSource* own = audioSource.Get()) return own;
    const Sound2* sound = Global::instance ? Global::Sound() : nullptr;
    if (!sound) return nullptr;
    const int32_t index = sound->currentMusicIndex;
    if (index < 0 || static_cast<size_t>(index) >= sound->musics.size()) return nullptr;
    return sound->musics[static_cast<size_t>(index)].Get();
}

void MusicSoundSpectrum::Update() {
    if (platform::AudioSource* source = Source()) {
        source->GetSpectrumData(samples, 0, platform::FftWindow::Hanning);
    } else {
        samples.fill(0.0f);
    }
    Apply();
}

void MusicSoundSpectrum::Apply() {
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
        // v is never NaN (a NaN band is not above 0), so neither is the average.
        average[i] = std::clamp((average[i] + v) * 0.5f, MinHeight, MaxHeight);
    }
    platform::SceneObject* bars = parent.Get();
    if (!bars) return;
    const int count = std::min(bars->ChildCount(), static_cast<int>(SAMPLES_COUNT) - 1);
    for (int j = 0; j < count; ++j) {
        platform::RectTransform* rt = platform::RectTransform::Of(bars->GetChild(j));
        if (!rt) continue;
        rt->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical,
                                      average[static_cast<size_t>(j) + 1]);
    }
}
