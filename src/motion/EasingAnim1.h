/*
 * Holds a start, an end and a current float, while the base class owns the clock and the curve.
 * Reset also clears curve, delay and duration, so set those and the end points after it, then call
 * Start.
 */
#pragma once

#include "motion/EasingAnimBase.h"

// One eased float.
class EasingAnim1 final : public EasingAnimBase {
public:
    explicit EasingAnim1(float defaultValue);

    // From, To and Value back to the default as well.
    void Reset() override;
    void Start() override;
    void Skip() override;
    void CloneFrom(const EasingAnim1& a);

    float From() const { return from; }
    void SetFrom(float v) { from = v; }
    float To() const { return to; }
    void SetTo(float v) { to = v; }
    float Value() const { return value; }
    void SetValue(float v) { value = v; }

    // Read again by each Reset, so a change shows from the next Reset on.
    float defaultValue;

protected:
    void ApplyValue(float t) override;

private:
    float from = 0.0f;
    float to = 0.0f;
    float value = 0.0f;
};
