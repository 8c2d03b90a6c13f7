#pragma once

#include "platform/math/Vector2.h"

namespace platform {

class Camera;

// Implemented by components that refine pointer hits on their object and the objects below it
// (alpha tests, clipping rectangles).
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace platform
