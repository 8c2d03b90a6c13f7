#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// A tween that runs as a routine on a host component the caller names, one fresh object per run
// (made by the *Ext start functions, which hold it in a shared pointer). A run of F frames
// writes nothing on its start frame, t = k / F on the k-th frame after it and the end values on
// the F-th; F <= 0 writes the end values at once.
//
// However a run stops, it ends: when its host is switched off or destroyed before the end, the
// end values are written and IsEnded becomes true as well, so that an owner polling IsEnded
// (the colour mask) never waits for a run that can no longer finish. End writes the end values
// now; Cancel (moves only) stops without them.
class Anim : public std::enable_shared_from_this<Anim> {
public:
    virtual ~Anim() = default;
    Anim(const Anim&) = delete;
    Anim& operator=(const Anim&) = delete;

    // Begins the run on the host (the object must be held by a shared pointer).
    void Start(platform::Component* parent, int frame);
    // Stops the routine without writing anything.
    void StopRoutine();
    // Forgets the host and the targets and marks the run ended.
    void Finish();
    // The end values now, then Finish.
    void End();

    bool IsEnded() const { return isEnded; }
    platform::Component* Parent() const { return parent.Get(); }
    bool IsRunning() const { return handle.IsRunning(); }

    // Frames still to run.
    int frame = 0;

protected:
    Anim() = default;

    virtual void UpdateInternal(float t) = 0;
    virtual void FinalUpdate() = 0;
    virtual void FinishInternal() = 0;

private:
    static platform::Routine Run(std::shared_ptr<Anim> self, int total);
    // The run ends here, however its routine goes.
    void Complete();

    platform::Ref<platform::Component> parent;
    platform::RoutineHandle handle;
    bool isEnded = false;
    bool quiet = false;  // the routine is being stopped on purpose: no end values from it
};
