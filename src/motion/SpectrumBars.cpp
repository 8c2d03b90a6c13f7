/*
 * Reads a frame's bands from an audio source and turns them into smoothed heights for the children
 * of parent. Read fills the caller's samples; Step rewrites them in place and blends them into
 * average, which the caller must keep between frames because it carries the smoothing.
 */
#include "motion/SpectrumBars.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Binder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

void SpectrumBars::Bind(platform::Binder& b) {
    b.OptionalRef("audioSource", audioSource);
    b.OptionalRef("parent", parent);
    b.Value("logBase", logBase);
    b.Value("floorValue", floorValue);
    b.Value("multiply", multiply);
}

void SpectrumBars::Read(const platform::AudioSource* source, std::span<float> samples) {
    if (source) {
        source->GetSpectrumData(samples, 0, platform::FftWindow::Hanning);
    } else {
        std::fill(samples.begin(), samples.end(), 0.0f);
    }
}

void SpectrumBars::Step(std::span<float> samples, std::span<float> average) {
    const float logOfBase = std::log(logBase);
    for (size_t i = 0; i < samples.size(); ++i) {
        float v = samples[i];
        if (v > 0) {
            // Dividing the two logarithms gives the logarithm in base logBase. With the defaults a
            // band of 0.25 becomes (32 - 2) x 30 = 900, which moves an average of 100 to 500.
            const float scaled = (floorValue + std::log(v) / logOfBase) * multiply;
            if (!std::isnan(scaled)) v = scaled;
        } else {
            v = 1.0f;
        }
        samples[i] = v;
        // v is never NaN (a NaN band is not above 0), so neither is the average.
        average[i] = std::clamp((average[i] + v) / 2.0f, MinHeight, MaxHeight);
    }
    platform::SceneObject* bars = parent.Get();
    if (!bars) return;
    // One less than the number of bands, because k itself indexes average: 64 bands drive at most
    // 63 children.
    const int count = std::min(bars->ChildCount(), static_cast<int>(samples.size()) - 1);
    for (int k = 1; k <= count; ++k) {
        platform::RectTransform* rt = platform::RectTransform::Of(bars->GetChild(k - 1));
        if (!rt) continue;
        rt->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical,
                                      average[static_cast<size_t>(k)]);
    }
}
