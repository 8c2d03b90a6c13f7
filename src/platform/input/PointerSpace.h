#pragma once

#include "platform/math/Vector2.h"

namespace platform {

// Where pointers live. Windows, screenshots and input files give a point from the top left of
// the window, y down, in window units; the input devices, hit-testing and drawing work in
// screen pixels from the bottom left, y up. Every pointer position goes through here on its way
// into the devices, so both sides agree at any window size.
class PointerSpace {
public:
    // A point of a window of the given size (in the units of the point) in screen pixels.
    static Vector2 FromWindow(Vector2 windowPoint, int windowWidth, int windowHeight);
    // A point given as fractions of the window, (0, 0) top left and (1, 1) bottom right.
    static Vector2 FromNormalized(Vector2 fraction);
};

}  // namespace platform
