#pragma once

#include "motion/EasingAnim2.h"
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

// A tuning aid: each click replays a move of its object from where it started to `to` along the
// chosen curve, so that curves, delays and durations can be compared on screen.
class EasingTest final : public platform::Component {
public:
    // Bound to a button.
    void OnClick();

    EasingCurve curve = EasingCurve::OutQuart;
    platform::Vector2 to{5.0f, -3.0f};
    float delay = 0.0f;
    float duration = 120.0f;
    EasingAnim2 moveAnim{0.0f, 0.0f};

protected:
    void Start() override;
    void Update() override;
};
