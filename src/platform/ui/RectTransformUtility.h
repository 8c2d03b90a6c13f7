#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class Camera;
class RectTransform;

// Conversions between screen pixels (origin bottom left) and interface rectangles. A null
// camera means a screen overlay canvas, whose world units are screen pixels.
class RectTransformUtility {
public:
    static Vector3 ScreenToWorld(Vector2 screenPoint, const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera);
};

}  // namespace platform
