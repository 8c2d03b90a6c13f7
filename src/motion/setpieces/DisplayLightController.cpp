/*
 * Makes an image's alpha pulse from a coroutine that OnEnable starts afresh, provided Awake found
 * an image.
 */
#include "motion/setpieces/DisplayLightController.h"

#include <cmath>

#include "motion/setpieces/MissingReference.h"
#include "platform/assets/Binder.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"

void DisplayLightController::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("peakToPeak", peakToPeak);
    b.Value("stopCoroutine", stopCoroutine);
}

void DisplayLightController::Awake() {
    ready = image != nullptr;
    if (!ready) MissingReference::ReportWithObject(*this);
}

void DisplayLightController::OnEnable() {
    if (!ready) return;
    // Stopping the earlier run first keeps two loops from writing the alpha side by side.
    if (coroutine.IsRunning()) StopRoutine(coroutine);
    coroutine = StartRoutine(Light());
}

platform::Routine DisplayLightController::Light() {
    // The loop runs while the flag is true; once false, the routine ends and stays ended until the
    // next OnEnable.
    while (stopCoroutine) {
        const float t = static_cast<float>(platform::Time::Seconds());
        // With peakToPeak at 0.2 the alpha moves between 0 and 0.2, and abs makes it peak about
        // every 3.14 seconds.
        image->SetColor(image->GetColor().WithAlpha(std::abs(std::sin(t) * peakToPeak)));
        co_await platform::NextFrame{};
    }
}
