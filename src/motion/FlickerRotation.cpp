/*
 * Adds a time-scaled turn to the object's z angle and sets its image's alpha from a sine of the
 * clock. act stops both, leaving the last angle and alpha in place; without an image the blink is
 * skipped.
 */
#include "motion/FlickerRotation.h"

#include <cmath>

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

void FlickerRotation::Update() {
    if (!act) return;
    platform::SceneObject* o = Owner();
    if (isRotation) {
        platform::Vector3 e = o->LocalEulerAngles();
        e.z += rotationSpeed * platform::Time::DeltaTime();
        o->SetLocalEulerAngles(e);
    }
    if (isFlicker) {
        if (auto* image = o->GetComponent<platform::Image>()) {
            platform::Color c = image->GetColor();
            // The sine's -1..1 becomes an alpha of 0..1. flickerSpeed is in radians a second, so
            // at 1 a full blink takes about 6.28 seconds.
            c.a =
                static_cast<float>(std::sin(platform::Time::Seconds() * flickerSpeed) * 0.5 + 0.5);
            image->SetColor(c);
        }
    }
}

void FlickerRotation::Bind(platform::Binder& b) {
    b.Value("isRotation", isRotation);
    b.Value("isFlicker", isFlicker);
    b.Value("rotationSpeed", rotationSpeed);
    b.Value("flickerSpeed", flickerSpeed);
    b.Value("act", act);
}
