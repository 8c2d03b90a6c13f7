/*
 * Counts steps in elapsed and turns the count into a curve position that the subclass receives
 * through ApplyValue. The count goes on after the end, so a finished run stays started until
 * Cancel or Reset.
 */
#include "motion/EasingAnimBase.h"

#include "motion/EasingCurves.h"

void EasingAnimBase::Update() {
    if (elapsed <= NOT_SET) return;
    elapsed += 1.0f;
    if (elapsed < delay) {
        ApplyValue(0.0f);
    } else if (elapsed >= delay + _duration) {
        // Also the whole run when _duration <= 0, so there is no division by zero below.
        ApplyValue(1.0f);
    } else {
        ApplyValue(ApplyCurve((elapsed - delay) / _duration));
    }
}

void EasingAnimBase::Reset() {
    elapsed = NOT_SET;
    curve = EasingCurve::Linear;
    delay = 0.0f;
    _duration = -1.0f;
}

void EasingAnimBase::Start() {
    elapsed = STARTED;
}

void EasingAnimBase::Skip() {
    // With no delay and Duration 0 this is -1, still above NOT_SET, so the run reads as started
    // and finished.
    elapsed = delay + _duration;
}

void EasingAnimBase::CloneFrom(const EasingAnimBase& a) {
    elapsed = a.elapsed;
    curve = a.curve;
    delay = a.delay;
    _duration = a._duration;
}

float EasingAnimBase::ApplyCurve(float t) const {
    return EasingCurves::Evaluate(curve, t);
}
