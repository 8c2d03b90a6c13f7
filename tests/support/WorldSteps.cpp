/*
 * Steps a world until a condition, checked before each step, holds or the limit is reached.
 */
#include "support/WorldSteps.h"

namespace testsupport {

int WorldSteps::Until(platform::World& world, const std::function<bool()>& done, int limit) {
    int n = 0;
    while (!done() && n < limit) {
        world.Step();
        ++n;
    }
    return n;
}

}  // namespace testsupport
