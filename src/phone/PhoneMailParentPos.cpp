/*
 * Moves a thread's container between two layouts by changing its pivot and anchors together.
 * LateUpdate watches the child count and the height: while update is true the thread is pinned to
 * the top, and growing past difVal clears the flag and starts the slide. The flag keeps the slide
 * from starting again each frame, until PinTop sets it once more.
 */
#include "phone/PhoneMailParentPos.h"

#include "content/StoryTrace.h"
#include "phone/PhoneMotion.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

void PhoneMailParentPos::Awake() {
    PinTop();
}

void PhoneMailParentPos::PinTop() {
    update = true;
    platform::RectTransform* r = rect.Get();
    if (!r) return;
    const float x = r->Pivot().x;
    r->SetPivot({x, 1});
    // Only the vertical parts change; the horizontal layout stays as the scene set it. With pivot
    // and anchors all at 1, startPosY is measured from top edge to top edge.
    r->SetAnchorMin({r->AnchorMin().x, 1});
    r->SetAnchorMax({r->AnchorMax().x, 1});
    r->SetAnchoredPosition({r->AnchoredPosition().x, startPosY});
}

void PhoneMailParentPos::LateUpdate() {
    platform::RectTransform* r = rect.Get();
    if (!r) return;
    if (r->Owner()->ChildCount() < 2) {
        PinTop();
        return;
    }
    // The comparison is strict: at the default difVal, a height of 428 stays at the top and 429
    // starts the slide.
    if (update && r->GetRect().height > difVal) {
        update = false;
        if (StoryTrace::Enabled()) {
            // Named by the screen that holds the thread (its viewport's parent).
            const platform::SceneObject* viewport = r->Owner()->Parent();
            const platform::SceneObject* screen = viewport ? viewport->Parent() : nullptr;
            StoryTrace::Write("phone thread bottom " +
                              (screen ? screen->Name() : r->Owner()->Name()));
        }
        // Both routines take the same number of frames, so the turn to the bottom and the move to
        // basePosY run side by side. The second is left out when the offset is already right.
        PivotYEasing(1, 0, switchFrames);
        const float y = r->AnchoredPosition().y;
        if (basePosY != y) DifferenceEasing(y, basePosY, switchFrames);
    }
}

void PhoneMailParentPos::PivotYEasing(float startVal, float endVal, int frame) {
    StartRoutine(Pivot(startVal, endVal, frame));
}

void PhoneMailParentPos::DifferenceEasing(float startVal, float endVal, int frame) {
    StartRoutine(Difference(startVal, endVal, frame));
}

platform::Routine PhoneMailParentPos::Pivot(float from, float to, int frame) {
    PhoneMailParentPos* self = this;
    co_await PhoneMotion::Steps(
        [self, from, to, frame](int t) {
            platform::RectTransform* r = self->rect.Get();
            if (!r) return;
            const float y = PhoneMotion::InOutSine(t, from, to, frame);
            r->SetPivot({r->Pivot().x, y});
            r->SetAnchorMin({r->AnchorMin().x, y});
            r->SetAnchorMax({r->AnchorMax().x, y});
        },
        frame, 0);
}

platform::Routine PhoneMailParentPos::Difference(float from, float to, int frame) {
    PhoneMailParentPos* self = this;
    co_await PhoneMotion::Steps(
        [self, from, to, frame](int t) {
            platform::RectTransform* r = self->rect.Get();
            if (!r) return;
            r->SetAnchoredPosition(
                {r->AnchoredPosition().x, PhoneMotion::InOutSine(t, from, to, frame)});
        },
        frame, 0);
}

void PhoneMailParentPos::Bind(platform::Binder& b) {
    b.Ref("rect", rect);
    b.Value("difVal", difVal);
    b.Value("startPosY", startPosY);
    b.Value("basePosY", basePosY);
}
