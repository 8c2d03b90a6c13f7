#include "motion/UiMotion.h"

#include "motion/UiMotionInputLock.h"
#include "platform/assets/Binder.h"

void UiMotion::Play(bool forward, int frames, bool disableRaycaster) {
    StartRoutine(Run(forward, frames, disableRaycaster));
}

platform::Routine UiMotion::Run(bool forward, int frames, bool disableRaycaster) {
    UiMotionInputLock::Hold hold(this, inputUnlock, disableRaycaster);
    Write(0, frames, forward);
    if (waitFrame > 0) co_await platform::Frames{waitFrame};
    for (int k = 1; k <= frames + 1; ++k) {
        Write(k, frames, forward);
        co_await platform::NextFrame{};
    }
    // The end write is the to-value, also for a run of -1 frames (whose step F + 1 would be the
    // from-value's step 0).
    Write(frames + 1 == 0 ? 1 : frames + 1, frames, forward);
    hold.Release();
}

void UiMotion::BindCommon(platform::Binder& b) {
    b.Value("waitFrame", waitFrame);
    b.Value("frameTime", frameTime);
    b.Value("inputUnlock", inputUnlock);
}
