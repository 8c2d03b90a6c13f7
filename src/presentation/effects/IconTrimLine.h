#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "presentation/effects/IIconMotion.h"

namespace platform {
class Binder;
}

// Fills its image's line from min to max when the icon shows (max to min when it hides), with a
// cosine ease over frameTime frames after waitFrame frames. Every call starts another run.
class IconTrimLine final : public platform::Component, public IIconMotion {
public:
    void AllShow() override;
    void AllHide() override;
    void Bind(platform::Binder& b);

    int waitFrame = 0;
    int frameTime = 30;
    float min = 0;
    float max = 1;

private:
    platform::Routine Fill(float from, float to);
};
