/*
 * Runs one endless routine that writes an opaque grey to the image, alternating between a rising
 * and a falling half.
 */
#include "motion/ColorMotion.h"

#include <algorithm>

#include "motion/Easing.h"
#include "platform/assets/Binder.h"
#include "platform/ui/Image.h"

void ColorMotion::Start() {
    StartRoutine(Pulse());
}

void ColorMotion::Write(float grey) {
    // A missing image skips the write but not the pulse; alpha is forced to 1.
    if (platform::Image* i = image.Get()) i->SetColor({grey, grey, grey, 1});
}

platform::Routine ColorMotion::Pulse() {
    // Each half waits at least one frame a step, so that the pulse never spins in one frame.
    const int frames = std::max(1, intervalFrame);
    // The frame count was read once above, while colorMin and colorMax are read again for each
    // half.
    for (;;) {
        for (int half = 0; half < 2; ++half) {
            const float from = half == 0 ? colorMin : colorMax;
            const float to = half == 0 ? colorMax : colorMin;
            Write(from);
            for (int k = 1; k <= frames + 1; ++k) {
                // With frames = 10, steps 1 to 10 are eased and step 11 writes `to` exactly.
                Write(k <= frames ? Easing::InOutSine(k, from, to, frames) : to);
                co_await platform::NextFrame{};
            }
        }
    }
}

void ColorMotion::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("intervalFrame", intervalFrame);
    b.Value("colorMin", colorMin);
    b.Value("colorMax", colorMax);
}
