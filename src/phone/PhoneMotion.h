#pragma once

#include "motion/Easing.h"
#include "platform/core/Routine.h"

// How every frame-counted motion of the phone steps (the face fade, the call halo, the key ring,
// the bubbles, the pop-up windows and the thread scroll): the start value is written at once, in
// the frame the motion starts; after a pre-wait of `wait` frames (none when 0) the steps
// t = 1 .. frames + 1 run one a frame from the frame the wait ends, each writing the eased value
// (the end value at frames + 1); on the frame after the last step the end is written once more.
// A motion stopped early keeps what it wrote last; no motion stops another.
class PhoneMotion {
public:
    // The step the closing write is given: past every step, so Value() yields the end value.
    static constexpr int End(int frames) { return frames + 2; }

    // write(t) for t = 0 (the start), 1 .. frames + 1 and End(frames), as above.
    template <class Write>
    static platform::Routine Steps(Write write, int frames, int wait) {
        write(0);
        if (wait > 0) co_await platform::Frames{wait};
        for (int t = 1; t <= frames + 1; ++t) {
            write(t);
            co_await platform::NextFrame{};
        }
        write(End(frames));
    }

    // The value a step writes: a at step 0, the curve at 1 .. frames, b after.
    static float OutCubic(int t, float a, float b, int frames) {
        if (t <= 0) return a;
        if (t > frames) return b;
        return Easing::OutCubic(static_cast<float>(t), a, b, static_cast<float>(frames));
    }
    static float InOutSine(int t, float a, float b, int frames) {
        if (t <= 0) return a;
        if (t > frames) return b;
        return Easing::InOutSine(t, a, b, frames);
    }
};
