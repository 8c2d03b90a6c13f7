#pragma once

#include "motion/EasingCurve.h"

// An eased value stepped once per frame by its owner along one of the normalised curves.
// After Start, the first step has elapsed 0: with Delay 0 and Duration D (D >= 2) the steps apply
// t = 0, 1/(D-1), ..., (D-2)/(D-1) through the curve and exactly 1 on step D. Steps during the
// delay apply 0; every step after the end applies 1 again.
class EasingAnimBase {
public:
    static constexpr float NOT_SET = -2.0f;
    static constexpr float STARTED = -1.0f;
    static constexpr float HALF_PI = 1.5707964f;
    static constexpr float DOUBLE_PI = 6.2831855f;

    virtual ~EasingAnimBase() = default;

    // One step.
    void Update();

    // Not started, Linear, no delay, Duration 0.
    virtual void Reset();
    virtual void Start();
    // Counts the run as finished (the subclasses write the end values).
    virtual void Skip();
    // Back to not started; the values stay as they are.
    void Cancel() { elapsed = NOT_SET; }
    void CloneFrom(const EasingAnimBase& a);

    // The selected curve at t. Throws std::out_of_range for a curve outside 0..30.
    float ApplyCurve(float t) const;

    EasingCurve Curve() const { return curve; }
    void SetCurve(EasingCurve value) { curve = value; }
    float Delay() const { return delay; }
    void SetDelay(float value) { delay = value; }
    // The number of steps from the first to the last one of the run, both counted.
    float Duration() const { return _duration + 1.0f; }
    void SetDuration(float value) { _duration = value - 1.0f; }

    bool IsStarted() const { return elapsed > NOT_SET; }
    bool IsPlaying() const { return IsStarted() && elapsed < delay + _duration; }
    bool IsFinished() const { return IsStarted() && elapsed >= delay + _duration; }

    float elapsed = NOT_SET;

protected:
    EasingAnimBase() = default;
    EasingAnimBase(const EasingAnimBase&) = default;
    EasingAnimBase& operator=(const EasingAnimBase&) = default;

    virtual void ApplyValue(float t) = 0;

private:
    EasingCurve curve = EasingCurve::Linear;
    float delay = 0.0f;
    float _duration = -1.0f;
};
