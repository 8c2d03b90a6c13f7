#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

// Shakes an object horizontally or vertically: an offset that alternates in sign every frame and
// falls linearly from `distance` to 0 over `frame` frames, then the object is back at its place.
// Each shake is a routine of the owner the caller names, so it stops with that owner.
//
// The place an object is shaken around is taken when the first of its shakes starts and shared
// by every shake that starts while one runs, so overlapping shakes (a second command, or an x and
// a y shake at once) always end with the object where it was. A shake that is stopped before its
// end (its owner switched off or destroyed) puts the object back as well.
class Vibe {
public:
    static platform::RoutineHandle StartVibeX(platform::Component* owner,
                                              platform::SceneObject* target, int distance,
                                              int frame);
    static platform::RoutineHandle StartVibeY(platform::Component* owner,
                                              platform::SceneObject* target, int distance,
                                              int frame);
    // The offset at step t: cos(t * pi) * clamp(1 - t / totaltime, 0, 1) * distance.
    static float Calc(int t, int distance, int totaltime);

    // Objects being shaken right now (for tests and diagnostics).
    static int ShakenCount();

private:
    static platform::Routine Shake(platform::SceneObject* target, int distance, int frame,
                                   bool vertical);
};
