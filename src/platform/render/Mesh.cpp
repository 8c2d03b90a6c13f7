/*
 * Builds a quad, empties meshes and measures their extent in x and y.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace platform {

std::shared_ptr<Mesh> Mesh::Quad() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Both triangles share the diagonal from corner 0 to corner 2 and wind clockwise with y up.
    m->triangles = {0, 1, 2, 2, 3, 0};
    return m;
}

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    MarkChanged();
}

Rect Mesh::Bounds() const {
    if (vertices.empty()) return {};
    // Starting from a vertex rather than zero keeps the origin out: x values 2 and 5 give x 2,
    // width 3.
    float x0 = vertices[0].x, y0 = vertices[0].y, x1 = x0, y1 = y0;
    for (const auto& v : vertices) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace platform
