#pragma once

#include <cstdint>

// The blink cycle of a portrait's eyes, counted in frames. A blink shows the eye frames 1, 2, 1
// (half closed, closed, half closed), each for eyeBlinkDelta frames, then the eyes stay open
// (frame 0) for a random interval in [eyeBlinkIntervalMin, eyeBlinkIntervalMax], or, one time in
// five, blink again at once. The story screen's portraits and the portrait viewer blink by it.
struct EyeBlink {
    int eyeBlinkDelta = 5;
    int eyeBlinkIntervalMin = 120;
    int eyeBlinkIntervalMax = 240;
    // 0 open, 1..3 the three steps of a blink.
    int eyeState = 0;
    int64_t nextEyeUpdate = 0;
    // The eye frame to show.
    int eyeId = 0;

    // Takes the next step of the cycle once frame has passed nextEyeUpdate. Every step adds to
    // nextEyeUpdate, never to the current frame, so blinks do not drift.
    void StepBlink(int64_t frame);
};
