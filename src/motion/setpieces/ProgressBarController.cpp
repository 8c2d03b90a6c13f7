/*
 * Fills a progress bar a little each frame and shows the fill as a percentage. Awake checks that
 * both parts are bound, and OnEnable empties them and sets stop, which LateUpdate needs to be
 * true. The step depends on the current fill alone, not on elapsed time, so the bar runs faster at
 * a higher frame rate.
 */
#include "motion/setpieces/ProgressBarController.h"

#include <cstdio>

#include "motion/setpieces/MissingReference.h"
#include "platform/assets/Binder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void ProgressBarController::Bind(platform::Binder& b) {
    b.OptionalRef("progressBarImage", progressBarImage);
    b.OptionalRef("progressPercent", progressPercent);
}

void ProgressBarController::Awake() {
    ready = progressBarImage && progressPercent;
    if (!ready) {
        MissingReference::ReportWithObject(*this);
        return;
    }
    progressBarImage->SetFillAmount(0);
}

void ProgressBarController::OnEnable() {
    if (!ready) return;
    progressPercent->SetText({});
    progressBarImage->SetFillAmount(0);
    stop = true;
}

// The first bound that fits wins: 0.3 fails 0.2 and 0.245 and takes 0.00034. Past StopAt the step
// is 0, so the bar rests there.
float ProgressBarController::StepAt(float f) {
    if (f <= 0.2f) return 0.00035f;
    if (f <= 0.245f) return 0.00015f;
    if (f <= 0.43f) return 0.00034f;
    if (f <= 0.54f) return 0.00045f;
    if (f <= 0.654f) return 0.00028f;
    if (f <= 0.754f) return 0.00018f;
    if (f <= StopAt) return 0.00001f;
    return 0;
}

void ProgressBarController::LoadingGauge() {
    const float f = progressBarImage->FillAmount();
    // The bar advances only while its image is fully opaque; during a fade it holds its fill.
    if (f == 1 || progressBarImage->GetColor().a != 1) return;
    progressBarImage->SetFillAmount(f + StepAt(f));
}

void ProgressBarController::LoadingPercent() {
    char buffer[16];
    // A fill of 0.43 shows as "43.00%".
    std::snprintf(buffer, sizeof buffer, "%.2f%%", progressBarImage->FillAmount() * 100.0);
    if (progressPercent->GetText() != buffer) progressPercent->SetText(buffer);
}

void ProgressBarController::LateUpdate() {
    if (!ready || !stop) return;
    // The gauge goes first so that the text shows this frame's fill.
    LoadingGauge();
    LoadingPercent();
}
