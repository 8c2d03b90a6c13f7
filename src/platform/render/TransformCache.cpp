#include "platform/render/TransformCache.h"

#include "platform/core/SceneObject.h"

namespace platform {

Matrix4 TransformCache::Local(const SceneObject& object) {
    const Vector3& e = object.LocalEulerAngles();
    if (e.x != 0 || e.y != 0 || e.z != 0) return object.LocalMatrix();
    const Vector3& p = object.LocalPosition();
    const Vector3& s = object.LocalScale();
    Matrix4 m;
    m.m = {s.x, 0, 0, 0, 0, s.y, 0, 0, 0, 0, s.z, 0, p.x, p.y, p.z, 1};
    return m;
}

const Matrix4& TransformCache::World(const SceneObject& object) {
    // Every change of a transform (and every reparenting) grows that object's revision, so the
    // chain of (object, revision) pairs identifies the current world matrix.
    uint64_t key = 1469598103934665603ull;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        key = (key ^ reinterpret_cast<uintptr_t>(o)) * 1099511628211ull;
        key = (key ^ o->TransformRevision()) * 1099511628211ull;
    }
    if (key == key_) return world_;
    key_ = key;
    const SceneObject* parent = object.Parent();
    world_ = Local(object);
    for (const SceneObject* o = parent; o; o = o->Parent())
        world_ = Local(*o) * world_;
    return world_;
}

}  // namespace platform
