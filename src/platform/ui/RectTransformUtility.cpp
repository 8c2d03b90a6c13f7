/*
 * Converts between screen points, world points and a rectangle's local space, and builds the
 * pointer hit test on those conversions.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Vector3 RectTransformUtility::ScreenToWorld(Vector2 screenPoint, const Camera* camera) {
    // Without a camera, pixels and world units are the same, so the point passes through with z 0.
    if (!camera) return {screenPoint.x, screenPoint.y, 0};
    return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              const Camera* camera,
                                                              Vector2& local) {
    // On failure local is left as the caller set it.
    if (!rect || !rect->Owner()) return false;
    const Vector3 world = ScreenToWorld(screenPoint, camera);
    // The view runs along z, so the point's place on the rectangle's plane keeps its x and y.
    const Matrix4 inverse = rect->Owner()->WorldMatrix().InverseAffine();
    const Vector3 p = inverse.MultiplyPoint({world.x, world.y, rect->Owner()->Position().z});
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect r = rect->GetRect();
    // The local point and GetRect share an origin at the pivot, so they compare directly, even for
    // a rotated or scaled object. Points exactly on an edge count as inside.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace platform
