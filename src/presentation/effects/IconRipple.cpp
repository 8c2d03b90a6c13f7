/*
 * AllShow makes the copies at once as children of the icon and starts one Ripple routine for each,
 * which waits its turn, grows and fades its copy and then destroys it. The running copies are not
 * recorded, so a second AllShow adds more beside them.
 */
#include "presentation/effects/IconRipple.h"

#include <cmath>
#include <numbers>

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void IconRipple::Bind(platform::Binder& b) {
    b.Value("rippleSum", rippleSum);
    b.Value("intervalFrame", intervalFrame);
    b.Value("frameTime", frameTime);
    b.Value("startScaleRange", startScaleRange);
    b.Value("endScaleRange", endScaleRange);
}

void IconRipple::AllShow() {
    platform::SceneObject* icon = Owner();
    auto* picture = icon->GetComponent<platform::Image>();
    platform::RectTransform* iconRect = platform::RectTransform::Of(icon);
    for (int i = 0; i < rippleSum; ++i) {
        platform::SceneObject* ripple = platform::SceneObject::Create("Ripple", icon);
        platform::RectTransform* rect = platform::RectTransform::Ensure(ripple);
        if (iconRect) rect->SetSizeDelta(iconRect->SizeDelta());
        ripple->SetPosition(icon->Position());
        auto* image = ripple->AddComponent<platform::Image>();
        if (picture) {
            image->SetSprite(picture->GetSprite());
            image->SetRaycastTarget(picture->RaycastTarget());
        }
        StartRoutine(Ripple(ripple, i));
    }
}

platform::Routine IconRipple::Ripple(platform::SceneObject* ripple, int index) {
    // With intervalFrame 10, copy 0 waits 0 frames and copy 1 waits 10.
    co_await platform::Frames{index * intervalFrame};
    platform::SceneObject* icon = Owner();
    auto* image = ripple->GetComponent<platform::Image>();
    auto apply = [&](float grow, float alpha) {
        // The icon's scale is read anew at each step, so a copy follows a change of it. The growth
        // is added and not multiplied: a scale of 0.7 with grow 0.5 gives 1.2.
        const platform::Vector3 base = icon->LocalScale();
        ripple->SetLocalScale({base.x + grow, base.y + grow, base.z});
        platform::Color c = image->GetColor();
        c.a = alpha;
        image->SetColor(c);
    };
    for (int t = 1; t <= frameTime + 1; ++t) {
        const double x = static_cast<double>(t) / frameTime - 1;
        // Half way, at t = 15 of 30, x is -0.5 and ease is the root of 0.75, about 0.87, while the
        // alpha is at one half: the copy is nearly full size before it has faded much.
        const double ease = std::sqrt(std::max(0.0, 1 - x * x));
        const double phase = std::numbers::pi * t / frameTime;
        apply(startScaleRange + (endScaleRange - startScaleRange) * static_cast<float>(ease),
              static_cast<float>((std::cos(phase) + 1) / 2));
        co_await platform::NextFrame{};
    }
    apply(endScaleRange, 0);
    platform::SceneObject::Destroy(ripple);
}
