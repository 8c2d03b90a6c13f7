#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "presentation/effects/IIconMotion.h"

namespace platform {
class Binder;
}

// Fades its object in when the icon shows and out when it hides, with a cosine ease over
// frameTime frames after waitFrame frames; the canvas group's alpha when the object has one,
// else its image's. A call while a fade runs is ignored.
class IconAlphaMotion final : public platform::Component, public IIconMotion {
public:
    void AllShow() override;
    void AllHide() override;
    bool Running() const { return running.IsRunning(); }
    void Bind(platform::Binder& b);

    int waitFrame = 0;
    int frameTime = 30;
    float start = 0;
    float end = 1;

private:
    platform::Routine Motion(float from, float to);
    void SetAlpha(float alpha);

    platform::RoutineHandle running;
};
