#pragma once

#include "platform/core/Component.h"

namespace platform {
class Binder;
class Image;
class Text;
}  // namespace platform

// The creeping progress bar: while running, the filled image grows by a step that depends on
// how far it is, and stops just above 75.83 %; it only moves while the bar is fully opaque. The
// text shows the fill as a percentage with two decimals.
class ProgressBarController : public platform::Component {
public:
    static constexpr float StopAt = 0.7583f;

    platform::Image* progressBarImage = nullptr;
    platform::Text* progressPercent = nullptr;
    bool stop = false;  // on: running

    // The fill's step per frame at a fill (0 from StopAt on).
    static float StepAt(float fill);
    void LoadingGauge();
    void LoadingPercent();
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool ready = false;
};
