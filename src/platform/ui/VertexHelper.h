#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Vertex.h"

namespace platform {

class Texture;

// The mesh of one interface graphic while it is being built: vertices in the graphic's local
// space and triangles. Mesh modifiers receive it after the graphic has filled it. A graphic
// whose triangles use several textures (a text over several glyph pages) marks where each
// texture starts; otherwise everything uses the graphic's own texture.
class VertexHelper {
public:
    struct SubMesh {
        Texture* texture;  // nullptr: the graphic's texture
        size_t firstIndex;
    };

    void Clear();
    int CurrentVertCount() const { return static_cast<int>(vertices_.size()); }
    int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }
    void AddVert(const Vertex& v) { vertices_.push_back(v); }
    void AddVert(Vector3 position, Color32 color, Vector2 uv) {
        vertices_.push_back({position, color, uv});
    }
    void AddTriangle(int a, int b, int c);
    // Four vertices (bottom-left, top-left, top-right, bottom-right) as two triangles.
    void AddQuad(const Vertex (&quad)[4]);
    // The axis-aligned quad from corner p0 to corner p1 in one colour, mapped uv0 to uv1.
    void AddRect(Vector2 p0, Vector2 p1, Color32 color, Vector2 uv0, Vector2 uv1);
    Vertex GetVertex(int i) const { return vertices_[static_cast<size_t>(i)]; }
    void SetVertex(int i, const Vertex& v) { vertices_[static_cast<size_t>(i)] = v; }
    // Triangles added from now on use this texture.
    void SetTexture(Texture* texture);

    std::vector<Vertex>& Vertices() { return vertices_; }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
};

}  // namespace platform
