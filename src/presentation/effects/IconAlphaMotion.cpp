/*
 * Fades the object with a single routine: AllShow and AllHide run the same Motion with its ends
 * swapped, and the handle kept in running stops a second run from starting until the first has
 * ended.
 */
#include "presentation/effects/IconAlphaMotion.h"

#include <cmath>
#include <numbers>

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

void IconAlphaMotion::Bind(platform::Binder& b) {
    b.Value("waitFrame", waitFrame);
    b.Value("frameTime", frameTime);
    b.Value("start", start);
    b.Value("end", end);
}

void IconAlphaMotion::AllShow() {
    if (running.IsRunning()) return;
    running = StartRoutine(Motion(start, end));
}

void IconAlphaMotion::AllHide() {
    if (running.IsRunning()) return;
    running = StartRoutine(Motion(end, start));
}

void IconAlphaMotion::SetAlpha(float alpha) {
    if (auto* group = Owner()->GetComponent<platform::CanvasGroup>()) {
        group->SetAlpha(alpha);
    } else if (auto* image = Owner()->GetComponent<platform::Image>()) {
        platform::Color c = image->GetColor();
        c.a = alpha;
        image->SetColor(c);
    }
}

platform::Routine IconAlphaMotion::Motion(float from, float to) {
    SetAlpha(from);
    co_await platform::Frames{waitFrame};
    // With frameTime 30, t = 15 gives phase pi/2 and so the half-way value; t = 31 goes just past
    // pi and turns back a little, which is why the exact end value is set after the loop.
    for (int t = 1; t <= frameTime + 1; ++t) {
        const double phase = std::numbers::pi * t / frameTime;
        SetAlpha(from + (to - from) * static_cast<float>((1 - std::cos(phase)) / 2));
        co_await platform::NextFrame{};
    }
    SetAlpha(to);
}
