#pragma once

#include "motion/IUiMotion.h"
#include "platform/core/Component.h"

namespace platform {
class Binder;
}

// What the five interface motions share: a run that writes its from-value at once, waits
// waitFrame frames, eases over frameTime frames with InOutSine (one step per frame, the to-value
// at step frameTime and again at frameTime + 1), writes the to-value once more on the following
// frame and then gives its input lock back (UiMotionInputLock). Runs are routines of the
// motion's own object; a new run does not stop one that is still going.
class UiMotion : public platform::Component, public IUiMotion {
public:
    bool IgnoreHide() const override { return ignoreHide; }
    void SetIgnoreHide(bool value) override { ignoreHide = value; }

    int waitFrame = 0;
    int frameTime = 0;
    bool inputUnlock = false;

protected:
    // Writes the value of step k of a run over `frames` frames: k = 0 is the from-value, k above
    // frames the to-value. forward runs from the start value to the end value.
    virtual void Write(int k, int frames, bool forward) = 0;
    // Starts a run; disableRaycaster lets the lock switch the root's pointer hit-testing off.
    void Play(bool forward, int frames, bool disableRaycaster);
    void BindCommon(platform::Binder& b);

private:
    platform::Routine Run(bool forward, int frames, bool disableRaycaster);

    bool ignoreHide = false;
};
