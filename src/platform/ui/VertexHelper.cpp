/*
 * Collects vertices, triangle indices and the index at which each texture starts. A submesh stores
 * no length: it runs until the next one's firstIndex or the end of the indices.
 */
#include "platform/ui/VertexHelper.h"

namespace platform {

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
    subMeshes_.clear();
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    indices_.push_back(static_cast<uint32_t>(a));
    indices_.push_back(static_cast<uint32_t>(b));
    indices_.push_back(static_cast<uint32_t>(c));
}

void VertexHelper::AddQuad(const Vertex (&quad)[4]) {
    // Taken before the vertices are added: with 4 already present, the triangles are 4, 5, 6 and
    // 6, 7, 4.
    const int start = CurrentVertCount();
    for (const Vertex& v : quad)
        vertices_.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddRect(Vector2 p0, Vector2 p1, Color32 color, Vector2 uv0, Vector2 uv1) {
    const Vertex quad[4] = {{{p0.x, p0.y, 0}, color, {uv0.x, uv0.y}},
                            {{p0.x, p1.y, 0}, color, {uv0.x, uv1.y}},
                            {{p1.x, p1.y, 0}, color, {uv1.x, uv1.y}},
                            {{p1.x, p0.y, 0}, color, {uv1.x, uv0.y}}};
    AddQuad(quad);
}

void VertexHelper::SetTexture(Texture* texture) {
    if (!subMeshes_.empty() && subMeshes_.back().texture == texture) return;
    // No triangles were added since the last mark, so it is retargeted and no empty submesh is
    // left behind.
    if (!subMeshes_.empty() && subMeshes_.back().firstIndex == indices_.size()) {
        subMeshes_.back().texture = texture;
        return;
    }
    subMeshes_.push_back({texture, indices_.size()});
}

}  // namespace platform
