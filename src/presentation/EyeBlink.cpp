/*
 * Steps the eyes through a four-state cycle against a frame counter. A call takes at most one
 * step, so after a jump in the frame number the missed steps are caught up one by one over the
 * next calls.
 */
#include "presentation/EyeBlink.h"

#include "platform/core/Random.h"

void EyeBlink::StepBlink(int64_t frame) {
    // With nextEyeUpdate at 100, frame 100 still waits and 101 steps.
    if (frame <= nextEyeUpdate) return;
    switch (eyeState) {
        case 0:
            eyeState = 1;
            eyeId = 1;
            nextEyeUpdate += eyeBlinkDelta;
            break;
        case 1:
            eyeState = 2;
            eyeId = 2;
            nextEyeUpdate += eyeBlinkDelta;
            break;
        case 2:
            eyeState = 3;
            eyeId = 1;
            nextEyeUpdate += eyeBlinkDelta;
            break;
        default:
            eyeState = 0;
            eyeId = 0;
            if (platform::Random::Range(0, 10) >= 8) {
                nextEyeUpdate += eyeBlinkDelta;  // the next blink follows at once
            } else {
                // Range leaves out its upper bound, so the + 1 makes 240 possible.
                nextEyeUpdate +=
                    platform::Random::Range(eyeBlinkIntervalMin, eyeBlinkIntervalMax + 1);
            }
            break;
    }
}
