/*
 * Turns the float channels of a curve into a typed write on a field or through a setter. Channels
 * tells how many floats a kind uses, and Write expects at least that many in its array.
 */
#include "platform/anim/AnimatedProperty.h"

#include <cmath>

namespace platform {

int AnimatedProperty::Channels(Kind kind) {
    switch (kind) {
        case Kind::Color:
            return 4;
        case Kind::Vector2:
            return 2;
        case Kind::Vector3:
            return 3;
        case Kind::None:
            return 0;
        // Float, Int and Bool each take one channel.
        default:
            return 1;
    }
}

void AnimatedProperty::Write(const float* v) const {
    // The owner is checked first because field is a raw pointer into it and would dangle once the
    // owner is gone.
    if (!owner.Get()) return;
    // A setter takes precedence over field, and it receives the raw floats without rounding or
    // thresholds.
    if (setter) {
        setter(v);
        return;
    }
    switch (kind) {
        case Kind::Float:
            *static_cast<float*>(field) = v[0];
            break;
        // Rounds to the nearest integer, halves away from zero: 1.6 gives 2 and 2.5 gives 3.
        case Kind::Int:
            *static_cast<int*>(field) = static_cast<int>(std::lround(v[0]));
            break;
        case Kind::Bool:
            *static_cast<bool*>(field) = v[0] >= 0.5f;
            break;
        case Kind::Color:
            *static_cast<Color*>(field) = {v[0], v[1], v[2], v[3]};
            break;
        case Kind::Vector2:
            *static_cast<Vector2*>(field) = {v[0], v[1]};
            break;
        case Kind::Vector3:
            *static_cast<Vector3*>(field) = {v[0], v[1], v[2]};
            break;
        case Kind::None:
            break;
    }
}

}  // namespace platform
