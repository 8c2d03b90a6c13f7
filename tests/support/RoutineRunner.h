#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"

namespace testsupport {

// Runs a routine to its end as a scene would: on a host component, a world step a frame, with
// a short pause after each frame so that work on the archive worker can finish.
class RoutineRunner {
public:
    struct Result {
        int frames = 0;      // frames stepped
        bool ended = false;  // false when maxFrames passed first
    };

    // afterFrame, when given, is called after each step.
    static Result RunToEnd(platform::World& world, platform::Component& host,
                           platform::Routine routine, int maxFrames,
                           const std::function<void()>& afterFrame = {});
};

}  // namespace testsupport
