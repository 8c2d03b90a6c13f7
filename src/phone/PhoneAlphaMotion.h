#pragma once

#include "phone/PhoneEasedMotion.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Binder;
class CanvasGroup;
}  // namespace platform

// Shows and hides a whole phone face by its canvas group's alpha. A new fade runs beside one
// still going (both write until the older ends); Clear stops only the most recent one and makes
// the face transparent at once.
class PhoneAlphaMotion final : public PhoneEasedMotion {
public:
    // A face fades in to opaque unless its data says otherwise.
    PhoneAlphaMotion() : PhoneEasedMotion(1) {}

    void Clear();

    // The fade started most recently, until it (or any fade) ends by itself or Clear stops it.
    platform::RoutineHandle LastFade() const { return last; }

    void Bind(platform::Binder& b);

    platform::Ref<platform::CanvasGroup> canvasGroup;

protected:
    void Write(float value) override;
};
