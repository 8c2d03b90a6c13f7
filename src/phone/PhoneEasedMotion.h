#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class Binder;
}  // namespace platform

// One value of a phone face eased between `start` and `end` over `frameTime` frames (OutCubic,
// PhoneMotion's steps): the fade of a face and its position twin. A new motion runs beside one
// still going (both write until the older ends); the last one is remembered until any of them
// ends by itself or Clear stops it.
class PhoneEasedMotion : public platform::Component {
public:
    void ShowMotion();
    void HideMotion(int waitFrame);
    platform::RoutineHandle ActRectMotion(float startVal, float endVal, int frame, int waitFrame);

    int frameTime = 15;
    float start = 0;
    float end;

protected:
    explicit PhoneEasedMotion(float defaultEnd) : end(defaultEnd) {}

    // frameTime, start and end.
    void BindMotion(platform::Binder& b);
    // Stops the motion started last; what it wrote stays.
    void StopLast();
    // Writes one eased value where the motion puts it.
    virtual void Write(float value) = 0;

    platform::RoutineHandle last;

private:
    platform::Routine Ease(float startVal, float endVal, int frame, int waitFrame);
};
