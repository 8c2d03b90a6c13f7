#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Image;
}  // namespace platform

// The loading dialog's gauge: one image per tenth of the download, dim until its tenth has
// arrived.
class SmpLoadingGaugeChange final : public platform::Component {
public:
    // Alpha of an image whose tenth has not arrived (92/255).
    static constexpr float DimAlpha = 0.36078432f;

    std::vector<platform::Ref<platform::Image>> gaugeImage;
    // Lit images.
    int32_t stage = 0;

    // Lights the images up to step (nothing when step is not past stage or all are lit).
    void GaugeStageUp(int32_t step);
    // Every image dim again.
    void GaugeReset();
    void DownloadGaugeStageUp(int32_t step) { GaugeStageUp(step); }
    void DownloadGaugeReset() { GaugeReset(); }

    void Bind(platform::Binder& b);
};
