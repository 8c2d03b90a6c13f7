/*
 * Keeps separate start, end and current values for two floats that share the base class's clock,
 * curve, delay and duration. Set the ends and the timing after Reset, which clears them, and
 * before Start, which copies the start values into the current ones.
 */
#pragma once

#include "motion/EasingAnimBase.h"

// Two floats eased by the same curve and clock (a 2D position).
class EasingAnim2 final : public EasingAnimBase {
public:
    EasingAnim2(float defaultValue1, float defaultValue2);

    void Reset() override;
    void Start() override;
    void Skip() override;
    void CloneFrom(const EasingAnim2& a);

    float From1() const { return from1; }
    void SetFrom1(float v) { from1 = v; }
    float To1() const { return to1; }
    void SetTo1(float v) { to1 = v; }
    float Value1() const { return value1; }
    void SetValue1(float v) { value1 = v; }
    float From2() const { return from2; }
    void SetFrom2(float v) { from2 = v; }
    float To2() const { return to2; }
    void SetTo2(float v) { to2 = v; }
    float Value2() const { return value2; }
    void SetValue2(float v) { value2 = v; }

    // These are what Reset restores; assigning them alone leaves the current values as they are.
    float defaultValue1;
    float defaultValue2;

protected:
    void ApplyValue(float t) override;

private:
    float from1 = 0.0f, to1 = 0.0f, value1 = 0.0f;
    float from2 = 0.0f, to2 = 0.0f, value2 = 0.0f;
};
