#include "motion/Anim2.h"

#include <limits>

void Anim2::Update() {
    if (isEnded || isCanceled) return;
    // Saturating: a step at the largest count ends the run rather than wrapping round.
    if (frame < std::numeric_limits<int>::max()) ++frame;
    if (frame < 0) return;
    if (frame < duration) {
        UpdateInternal(static_cast<float>(frame) / static_cast<float>(duration));
    } else {
        isEnded = true;
        FinalUpdate();
    }
}

void Anim2::BeginRun(int delay, int newDuration) {
    isEnded = false;
    isCanceled = false;
    if (newDuration > 0) {
        duration = newDuration;
    } else if (newDuration == 0) {
        duration = 1;
    }
    // The most negative delay cannot be negated; it starts as far into the run as a count goes.
    frame = delay == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -delay;
}

void Anim2::Start(int newDuration) {
    StartDelayed(0, newDuration);
}

void Anim2::StartDelayed(int delay, int newDuration) {
    BeginRun(delay, newDuration);
    PreUpdate();
}

void Anim2::Setup(int newDuration) {
    BeginRun(0, newDuration);
}

void Anim2::End() {
    if (isEnded) return;
    isEnded = true;
    FinalUpdate();
}

void Anim2::Cancel() {
    isEnded = true;
    isCanceled = true;
}

void Anim2::Reset() {
    duration = 0;
    frame = 0;
    isEnded = true;
    isCanceled = false;
    ResetInternal();
}

void Anim2::CopyFrom(const Anim2& source) {
    isEnded = source.isEnded;
    isCanceled = source.isCanceled;
    duration = source.duration;
    frame = source.frame;
}
