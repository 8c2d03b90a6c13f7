/*
 * Starts the show and hide runs of a rectangle motion and turns a frame number into the value to
 * write. The startShow flag links the two ways of showing: while it is set OnEnable leaves the run
 * to Start, which clears it, so later enablings go by showAct.
 */
#include "motion/RectMotion.h"

#include "motion/Easing.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

void RectMotion::OnEnable() {
    if (!startShow && showAct) Play(true, frameTime, true);
}

void RectMotion::Start() {
    if (!startShow) return;
    StartRoutine(StartWait());
    Play(true, frameTime, true);
    startShow = false;
}

platform::Routine RectMotion::StartWait() {
    // Writes the from-value and waits, holding nothing back.
    Write(0, frameTime, true);
    if (startWaitFrame > 0) co_await platform::Frames{startWaitFrame};
}

void RectMotion::ShowMotion() {
    Play(true, frameTime, !IgnoreHide());
}

void RectMotion::HideMotion() {
    // The halving is in whole frames: a frameTime of 15 hides in 7.
    Play(false, frameTime / 2, !IgnoreHide());
}

void RectMotion::Write(int k, int frames, bool forward) {
    const float from = forward ? start : end;
    const float to = forward ? end : start;
    // Frame 0 and the frames past the end take the exact end values. This also keeps a run of 0
    // frames off the curve, since frame 1 is already past its end.
    const float v = k == 0 ? from : k > frames ? to : Easing::InOutSine(k, from, to, frames);
    platform::RectTransform* rect = platform::RectTransform::Of(Owner());
    if (!rect) return;
    // A case that drives one axis reads the other back and writes it unchanged. For Left_Right,
    // going from 100 to 0 widens the rectangle by 100 on each side.
    switch (rectType) {
        case RectType::width:
            rect->SetSizeDelta({v, rect->SizeDelta().y});
            break;
        case RectType::height:
            rect->SetSizeDelta({rect->SizeDelta().x, v});
            break;
        case RectType::Bottom:
            rect->SetOffsetMin({rect->OffsetMin().x, v});
            break;
        case RectType::Left_Right:
            rect->SetOffsetMin({v, rect->OffsetMin().y});
            rect->SetOffsetMax({-v, rect->OffsetMax().y});
            break;
        case RectType::PosX: {
            platform::Vector3 p = Owner()->LocalPosition();
            p.x = v;
            Owner()->SetLocalPosition(p);
            break;
        }
        case RectType::PosY: {
            platform::Vector3 p = Owner()->LocalPosition();
            p.y = v;
            Owner()->SetLocalPosition(p);
            break;
        }
    }
}

void RectMotion::Bind(platform::Binder& b) {
    BindCommon(b);
    b.Value("startWaitFrame", startWaitFrame);
    b.Value("rectType", rectType);
    b.Value("start", start);
    b.Value("end", end);
    b.Value("startShow", startShow);
    b.Value("showAct", showAct);
}
