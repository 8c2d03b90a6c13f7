#pragma once

#include "platform/core/Routine.h"

namespace platform {
class Animator;
class Component;
}  // namespace platform

// What the animated story inserts (Jail, Sniper) share: the one-frame "start" trigger of their
// clip player and the trace of their start and end.
class StoryInsertTrigger {
public:
    // Switches the insert's object on and pulls the trigger, let go one frame later.
    static void Pull(platform::Component* insert, platform::Animator* anim, const char* name);
    static void Trace(const char* name, const char* what);

private:
    static platform::Routine Release(platform::Animator* anim);
};
