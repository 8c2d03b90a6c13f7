#pragma once

#include <functional>

#include "platform/core/World.h"

namespace testsupport {

// Steps a world frame by frame while a test waits for something to happen.
class WorldSteps {
public:
    // Steps until done() holds or limit frames have passed; returns the frames stepped.
    static int Until(platform::World& world, const std::function<bool()>& done, int limit);
};

}  // namespace testsupport
