#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "presentation/effects/IIconMotion.h"

namespace platform {
class Binder;
class SceneObject;
}  // namespace platform

// Spreads rippleSum copies of the icon's picture from it when the icon shows, intervalFrame
// frames apart: each grows with a circular ease-out over frameTime frames while it fades, and is
// destroyed at its end. Hiding does nothing.
class IconRipple final : public platform::Component, public IIconMotion {
public:
    void AllShow() override;
    void AllHide() override {}
    void Bind(platform::Binder& b);

    int rippleSum = 2;
    int intervalFrame = 10;
    int frameTime = 30;
    float startScaleRange = 0;
    float endScaleRange = 1;

private:
    platform::Routine Ripple(platform::SceneObject* ripple, int index);
};
