#pragma once

#include <cstdint>

#include "platform/math/Matrix4.h"

namespace platform {

class SceneObject;

// An object's world matrix, recomputed only when the object or one of its ancestors moved.
class TransformCache {
public:
    const Matrix4& World(const SceneObject& object);
    void Invalidate() { key_ = 0; }
    // The local matrix; without rotation it needs no trigonometry.
    static Matrix4 Local(const SceneObject& object);

private:
    uint64_t key_ = 0;
    Matrix4 world_;
};

}  // namespace platform
