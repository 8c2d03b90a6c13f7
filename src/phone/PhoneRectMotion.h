#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Binder;
class SceneObject;
}  // namespace platform

// The position twin of PhoneAlphaMotion: eases the local y of `rect` (x and z kept) with the
// same steps and curve. Nothing in the story starts it; it does nothing on its own.
class PhoneRectMotion final : public platform::Component {
public:
    void ShowMotion();
    void HideMotion(int waitFrame);
    // Stops the last motion; the position stays where it was.
    void Clear();
    platform::RoutineHandle ActRectMotion(float startVal, float endVal, int frame, int waitFrame);

    void Bind(platform::Binder& b);

    platform::Ref<platform::SceneObject> rect;
    int frameTime = 15;
    float start = 0;
    float end = 0;

private:
    platform::Routine Move(float startVal, float endVal, int frame, int waitFrame);

    platform::RoutineHandle lastMotion;
};
