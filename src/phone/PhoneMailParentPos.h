#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Binder;
class RectTransform;
}  // namespace platform

// Keeps a phone thread's newest bubbles in view: a short thread hangs from the top at
// startPosY; once its container grows taller than difVal it slides, over 15 frames, to hang
// from the bottom at basePosY, and stays so until it is emptied (fewer than 2 children).
class PhoneMailParentPos final : public platform::Component {
public:
    static constexpr int switchFrames = 15;

    void PivotYEasing(float startVal, float endVal, int frame);
    void DifferenceEasing(float startVal, float endVal, int frame);

    bool Pending() const { return update; }

    void Bind(platform::Binder& b);

    platform::Ref<platform::RectTransform> rect;
    float difVal = 428;
    float startPosY = 0;
    float basePosY = 35;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void PinTop();
    platform::Routine Pivot(float from, float to, int frame);
    platform::Routine Difference(float from, float to, int frame);

    bool update = true;
};
