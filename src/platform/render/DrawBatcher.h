#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vector2.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Vertex.h"

namespace platform {

class Material;
class MaterialPropertyBlock;
class Mesh;
class RenderTarget;
class Texture;

// What decides whether two draws can share one draw call.
struct DrawKey {
    Material* material = nullptr;
    Texture* texture = nullptr;  // replaces the material's "_MainTex"; nullptr keeps it
    const MaterialPropertyBlock* block = nullptr;
    bool clipped = false;
    RectInt clip;  // target pixels, when clipped
    StencilState stencil;
    bool operator==(const DrawKey&) const = default;
};

// Collects the triangles of one render pass (one target, one view) in world space and draws
// them in as few calls as the order allows: consecutive draws with the same key are merged.
// The vertex and index arrays keep their capacity, so a steady frame allocates nothing.
class DrawBatcher {
public:
    static DrawBatcher& Instance();

    // Starts drawing into a target (nullptr: the screen) of the given size.
    void BeginPass(RenderTarget* target, RectInt viewport, const Matrix4& viewProjection);
    void SetViewProjection(const Matrix4& viewProjection);
    const Matrix4& ViewProjection() const { return viewProjection_; }
    RenderTarget* Target() const { return target_; }
    RectInt Viewport() const { return viewport_; }
    // Clears the whole target (draws queued so far are drawn first).
    void Clear(const Color& color);

    // Space for vertexCount vertices whose triangles are the given indices (relative to the
    // first of these vertices). The caller writes the vertices.
    Vertex* Add(const DrawKey& key, int vertexCount, const uint32_t* indices, int indexCount);
    // Space for quads of four vertices each: 0-1-2 and 2-3-0.
    Vertex* AddQuads(const DrawKey& key, int quadCount);
    // A mesh's triangles with its vertices placed by the matrix.
    void AddMesh(const DrawKey& key, const Mesh& mesh, const Matrix4& matrix);
    // A shape's triangles (indices relative to its first vertex), its vertices copied. Under a
    // clipped key, what lies wholly inside the clip or is cut to it here draws without a
    // scissor, and so in one call with unclipped neighbours of the same key: quads (0-1-2,
    // 2-3-0) that are rectangles on the target with one colour and an even texture mapping
    // are cut to the clip, what lies outside is left out. A shape with any other part across
    // the clip's edge keeps the scissor. Under the shared interface material, a small picture
    // mapped within its bounds is drawn from a shared page (see Texture::Packed), with the
    // texture coordinates taken there.
    void AddShape(const DrawKey& key, const Vertex* vertices, int vertexCount,
                  const uint32_t* indices, int indexCount);
    // Draws everything queued.
    void Flush();

    // World-space points to target pixels under the current view.
    RectInt ToPixels(float x0, float y0, float x1, float y1) const;

private:
    struct Batch {
        DrawKey key;
        size_t firstIndex;
        size_t indexCount;
        Matrix4 viewProjection;
    };
    void AddShapeAs(const DrawKey& key, const Vertex* vertices, int vertexCount,
                    const uint32_t* indices, int indexCount);
    // Indices just appended join the last batch when they share its key.
    void AddToBatch(const DrawKey& key, size_t firstIndex, size_t indexCount);
    void Draw(const Batch& batch);
    uint32_t Framebuffer() const;
    // Target pixels of a world point under the current view.
    Vector2 PixelOf(const Vector3& p) const;
    // Whether the clip in `key` can be applied to the shape's quads here; fills pixels_.
    bool CutsOnCpu(const DrawKey& key, const Vertex* vertices, int vertexCount,
                   const uint32_t* indices, int indexCount);

    RenderTarget* target_ = nullptr;
    RectInt viewport_;
    Matrix4 viewProjection_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    std::vector<Vector2> pixels_;  // of the shape being added
    // Vertices whose texture coordinates are still in a shared page's pixels.
    struct PagedRun {
        Texture* page;
        size_t begin, end;
    };
    std::vector<PagedRun> pagedRuns_;
};

}  // namespace platform
