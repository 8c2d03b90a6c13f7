/*
 * Carries one float through the base class's stepping: Start places it on from, ApplyValue blends
 * it towards to and Skip lands it on to, each override running the base version first.
 */
#include "motion/EasingAnim1.h"

EasingAnim1::EasingAnim1(float defaultValue_) : defaultValue(defaultValue_) {
    Reset();
}

void EasingAnim1::Reset() {
    EasingAnimBase::Reset();
    from = to = value = defaultValue;
}

void EasingAnim1::Start() {
    EasingAnimBase::Start();
    value = from;
}

void EasingAnim1::Skip() {
    EasingAnimBase::Skip();
    value = to;
}

void EasingAnim1::CloneFrom(const EasingAnim1& a) {
    EasingAnimBase::CloneFrom(a);
    from = a.from;
    to = a.to;
    value = a.value;
}

void EasingAnim1::ApplyValue(float t) {
    value = (1.0f - t) * from + t * to;
}
