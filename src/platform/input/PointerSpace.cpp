/*
 * Converts pointer positions to screen pixels by way of window fractions: in a 400x300 window on
 * an 800x600 screen, (100, 75) becomes (0.25, 0.25) and then (200, 450).
 */
#include "platform/input/PointerSpace.h"

#include "platform/core/Screen.h"

namespace platform {

Vector2 PointerSpace::FromWindow(Vector2 windowPoint, int windowWidth, int windowHeight) {
    // A window without a size yet counts as 1 to avoid dividing by zero.
    const float w = windowWidth > 0 ? static_cast<float>(windowWidth) : 1.0f;
    const float h = windowHeight > 0 ? static_cast<float>(windowHeight) : 1.0f;
    return FromNormalized({windowPoint.x / w, windowPoint.y / h});
}

Vector2 PointerSpace::FromNormalized(Vector2 fraction) {
    const auto w = static_cast<float>(Screen::Width());
    const auto h = static_cast<float>(Screen::Height());
    return {fraction.x * w, (1.0f - fraction.y) * h};
}

}  // namespace platform
