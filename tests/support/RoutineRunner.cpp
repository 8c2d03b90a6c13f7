/*
 * Wraps the routine in one that raises a flag at its end, then steps the world until the flag is
 * up or the frames run out.
 */
#include "support/RoutineRunner.h"

#include <chrono>
#include <thread>

namespace testsupport {

RoutineRunner::Result RoutineRunner::RunToEnd(platform::World& world, platform::Component& host,
                                              platform::Routine routine, int maxFrames,
                                              const std::function<void()>& afterFrame) {
    Result result;
    // Takes the routine as a parameter so that the coroutine's own frame holds it; a capture would
    // live only as long as the lambda.
    auto wrapper = [](platform::Routine r, bool& flag) -> platform::Routine {
        co_await std::move(r);
        flag = true;
    };
    bool ended = false;
    const platform::RoutineHandle handle = host.StartRoutine(wrapper(std::move(routine), ended));
    while (!ended && result.frames < maxFrames) {
        world.Step();
        ++result.frames;
        // Also called after the step in which the routine ended.
        if (afterFrame) afterFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // One that is still running must not outlive the flag it sets.
    if (!ended) host.StopRoutine(handle);
    result.ended = ended;
    return result;
}

}  // namespace testsupport
