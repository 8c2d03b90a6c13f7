#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Binder;
class CanvasGroup;
}  // namespace platform

// Shows and hides a whole phone face by its canvas group's alpha (OutCubic, PhoneMotion's
// steps). A new fade runs beside one still going (both write until the older ends); Clear stops
// only the most recent one and makes the face transparent at once.
class PhoneAlphaMotion final : public platform::Component {
public:
    void ShowMotion();
    void HideMotion(int waitFrame);
    void Clear();
    platform::RoutineHandle ActRectMotion(float startVal, float endVal, int frame, int waitFrame);

    // The fade started most recently, until it (or any fade) ends by itself or Clear stops it.
    platform::RoutineHandle LastFade() const { return lastFade; }

    void Bind(platform::Binder& b);

    platform::Ref<platform::CanvasGroup> canvasGroup;
    int frameTime = 15;
    float start = 0;
    float end = 1;

private:
    platform::Routine Fade(float startVal, float endVal, int frame, int waitFrame);

    platform::RoutineHandle lastFade;
};
