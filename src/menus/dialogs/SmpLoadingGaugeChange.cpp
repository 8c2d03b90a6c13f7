/*
 * Lights the gauge's images in order, with stage remembering how far it got, so a repeated or
 * smaller step changes nothing until GaugeReset.
 */
#include "menus/dialogs/SmpLoadingGaugeChange.h"

#include "platform/assets/Binder.h"
#include "platform/ui/Image.h"

void SmpLoadingGaugeChange::Bind(platform::Binder& b) {
    b.Refs("gaugeImage", gaugeImage);
}

void SmpLoadingGaugeChange::GaugeStageUp(int32_t step) {
    const auto count = static_cast<int32_t>(gaugeImage.size());
    if (step - stage < 1 || stage >= count) return;
    // Starts at the first dim image: from stage 3, step 5 lights images 3 and 4.
    for (int32_t i = stage; i < step && i < count; ++i) {
        if (platform::Image* image = gaugeImage[static_cast<size_t>(i)].Get())
            image->SetColor({1, 1, 1, 1});
    }
    stage = step;
}

void SmpLoadingGaugeChange::GaugeReset() {
    for (const auto& ref : gaugeImage) {
        if (platform::Image* image = ref.Get()) image->SetColor({1, 1, 1, DimAlpha});
    }
    stage = 0;
}
