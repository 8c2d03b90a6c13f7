/*
 * Sends out rings by creating a child object for each and animating it in a routine of its own.
 * ShowMotion reads the pattern and the colours once, creates all the rings at once and staggers
 * only their routines. Each Ring routine then owns its object's lifetime and destroys it at the
 * end, so ShowMotion can be called again while earlier rings still run.
 */
#include "motion/RippleMotion.h"

#include "motion/Easing.h"
#include "motion/Gradation.h"
#include "platform/assets/Binder.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void RippleMotion::Awake() {
    if (auto* image = Owner()->GetComponent<platform::Image>()) image->SetEnabled(false);
}

void RippleMotion::ShowMotion() {
    const platform::Image* pattern = Owner()->GetComponent<platform::Image>();
    const platform::RectTransform* patternRect = platform::RectTransform::Of(Owner());
    const platform::Vector2 size =
        patternRect ? patternRect->GetRect().size() : platform::Vector2{};
    const platform::Color white = platform::Color::White();
    platform::Color upLeft = white, upRight = white, lowLeft = white, lowRight = white;
    const std::vector<platform::Color>& c = rippleColors;
    // Three colours run along the diagonal, with the middle one in both the upper right and lower
    // left corners; two run from left to right. An empty list, or one of more than three, leaves
    // the corners white.
    if (c.size() == 3) {
        upLeft = c[0];
        upRight = lowLeft = c[1];
        lowRight = c[2];
    } else if (c.size() == 2) {
        upLeft = lowLeft = c[0];
        upRight = lowRight = c[1];
    } else if (c.size() == 1) {
        upLeft = upRight = lowLeft = lowRight = c[0];
    }
    for (int i = 0; i < rippleSum; ++i) {
        platform::SceneObject* ring = platform::SceneObject::Create("Ripple", Owner());
        platform::RectTransform* rect = platform::RectTransform::Ensure(ring);
        auto* image = ring->AddComponent<platform::Image>();
        if (pattern) {
            image->SetSprite(pattern->GetSprite());
            image->SetRaycastTarget(pattern->RaycastTarget());
            image->SetType(pattern->GetType());
            image->SetFillCenter(pattern->FillCenter());
        }
        auto* gradient = ring->AddComponent<Gradation>();
        gradient->upLeftColor = upLeft;
        gradient->upRightColor = upRight;
        gradient->lowLeftColor = lowLeft;
        gradient->lowRightColor = lowRight;
        gradient->SetDirty();
        ring->SetLocalPosition({0, 0, Owner()->LocalPosition().z});
        rect->SetSizeDelta(size);
        // With an intervalFrame of 10 the routines of three rings begin to grow after 0, 10 and 20
        // frames.
        StartRoutine(Ring(ring, gradient, i * intervalFrame));
    }
}

platform::Routine RippleMotion::Ring(platform::SceneObject* ringObject, Gradation* gradient,
                                     int wait) {
    // The Ref tells whether the ring still exists after a wait. The gradient is a component of
    // that ring, so the raw pointer is used only once the loop condition has found the ring alive.
    const platform::Ref<platform::SceneObject> ring(ringObject);
    if (wait > 0) co_await platform::Frames{wait};
    const int frames = frameTime;
    for (int k = 1; k <= frames + 1 && ring; ++k) {
        platform::RectTransform* rect = platform::RectTransform::Of(ring.Get());
        // The size is read back each frame, so the eased value is an amount added to the last size
        // and the growth adds up. With ranges 0 and 4, a frameTime of 2 and a width of 100, the
        // widths are about 103.5, 107.5 and 111.5.
        const platform::Vector2 s = rect->SizeDelta();
        if (k <= frames) {
            const auto t = static_cast<float>(k), f = static_cast<float>(frames);
            rect->SetSizeDelta({Easing::OutCirc(t, s.x + startScaleRange, s.x + endScaleRange, f),
                                Easing::OutCirc(t, s.y + startScaleRange, s.y + endScaleRange, f)});
            gradient->SetAlpha(Easing::InOutSine(k, 1, 0, frames));
        } else {
            // The closing round adds the full endScaleRange once more and makes the ring fully
            // transparent before it is destroyed.
            rect->SetSizeDelta({s.x + endScaleRange, s.y + endScaleRange});
            gradient->SetAlpha(0);
        }
        co_await platform::NextFrame{};
    }
    if (ring) platform::SceneObject::Destroy(ring.Get());
}

void RippleMotion::Bind(platform::Binder& b) {
    b.Value("rippleSum", rippleSum);
    b.Value("rippleColors", rippleColors);
    b.Value("intervalFrame", intervalFrame);
    b.Value("frameTime", frameTime);
    b.Value("startScaleRange", startScaleRange);
    b.Value("endScaleRange", endScaleRange);
}
