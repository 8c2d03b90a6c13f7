/*
 * Moves the image's fill amount from one end to the other in a Fill routine; showing and hiding
 * differ only in which end comes first. Without an image the routine ends at once.
 */
#include "presentation/effects/IconTrimLine.h"

#include <cmath>
#include <numbers>

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

void IconTrimLine::Bind(platform::Binder& b) {
    b.Value("waitFrame", waitFrame);
    b.Value("frameTime", frameTime);
    b.Value("min", min);
    b.Value("max", max);
}

void IconTrimLine::AllShow() {
    StartRoutine(Fill(min, max));
}

void IconTrimLine::AllHide() {
    StartRoutine(Fill(max, min));
}

platform::Routine IconTrimLine::Fill(float from, float to) {
    auto* image = Owner()->GetComponent<platform::Image>();
    if (!image) co_return;
    image->SetFillAmount(from);
    co_await platform::Frames{waitFrame};
    for (int t = 1; t <= frameTime + 1; ++t) {
        const double phase = std::numbers::pi * t / frameTime;
        image->SetFillAmount(from + (to - from) * static_cast<float>((1 - std::cos(phase)) / 2));
        co_await platform::NextFrame{};
    }
    // The loop's last step, t = frameTime + 1, lies just past the end of the ease, so the exact
    // end value is set here.
    image->SetFillAmount(to);
}
