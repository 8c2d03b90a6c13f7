#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Color32.h"

namespace platform {

// Triangles with per-vertex position, texture coordinate and colour. Missing coordinates read
// as (0, 0) and missing colours as white. Call MarkChanged after editing the arrays.
class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color32> colors;
    std::vector<uint32_t> triangles;

    // A unit quad centred on the origin with texture coordinates 0..1.
    static std::shared_ptr<Mesh> Quad();

    void Clear();
    void MarkChanged() { ++revision_; }
    uint32_t Revision() const { return revision_; }
    // Bounds of the positions in x and y.
    Rect Bounds() const;

private:
    uint32_t revision_ = 0;
};

}  // namespace platform
