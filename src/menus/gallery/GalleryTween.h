#pragma once

#include <functional>

#include "platform/core/Routine.h"

// The gallery's frame-counted tweens: the start value at once, then one eased step a frame for
// t = 1 .. frames + 1 (the last step lies just past the curve's end), then the end value on the
// frame after. A scale tween may wait some frames first.
class GalleryTween {
public:
    using Setter = std::function<void(float)>;

    static platform::Routine Run(float start, float end, int frames, Setter set,
                                 int waitFrames = 0);
};
