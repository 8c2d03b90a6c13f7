/*
 * Moves a pair of floats together: the base class supplies one curve result per step and
 * ApplyValue uses it for both, so they start and arrive on the same step even when their distances
 * differ.
 */
#include "motion/EasingAnim2.h"

EasingAnim2::EasingAnim2(float d1, float d2) : defaultValue1(d1), defaultValue2(d2) {
    Reset();
}

void EasingAnim2::Reset() {
    EasingAnimBase::Reset();
    from1 = to1 = value1 = defaultValue1;
    from2 = to2 = value2 = defaultValue2;
}

void EasingAnim2::Start() {
    EasingAnimBase::Start();
    value1 = from1;
    value2 = from2;
}

void EasingAnim2::Skip() {
    EasingAnimBase::Skip();
    value1 = to1;
    value2 = to2;
}

void EasingAnim2::CloneFrom(const EasingAnim2& a) {
    EasingAnimBase::CloneFrom(a);
    from1 = a.from1;
    to1 = a.to1;
    value1 = a.value1;
    from2 = a.from2;
    to2 = a.to2;
    value2 = a.value2;
}

void EasingAnim2::ApplyValue(float t) {
    // t may leave 0..1 on curves that overshoot, which carries the value past its end.
    value1 = (1.0f - t) * from1 + t * to1;
    value2 = (1.0f - t) * from2 + t * to2;
}
