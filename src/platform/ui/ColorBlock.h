#pragma once

#include "platform/math/Color.h"

namespace platform {

class Binder;

// The tints of a selectable's colour transition, multiplied by colorMultiplier, and how long
// the change takes (seconds of the unscaled clock).
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromBytes(245, 245, 245, 255);
    Color pressedColor = Color::FromBytes(200, 200, 200, 255);
    Color selectedColor = Color::FromBytes(245, 245, 245, 255);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    void Bind(Binder& b);
};

}  // namespace platform
