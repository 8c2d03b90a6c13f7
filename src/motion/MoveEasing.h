#pragma once

// How the move animations (and the fades that curve) ease: linear, or out by the square or the
// cube.
enum class MoveEasing { Linear = 0, Square = 1, Cubic = 2 };

// The eased fraction of t (0 at the start, 1 at the end); a value off the list is linear.
inline float EaseMove(MoveEasing easing, float t) {
    if (easing == MoveEasing::Square) return (2.0f - t) * t;
    if (easing == MoveEasing::Cubic) {
        const float u = t - 1.0f;
        return 1.0f + u * u * u;
    }
    return t;
}
