#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4.h"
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
    // Indices just appended join the last batch when they share its key.
    void AddToBatch(const DrawKey& key, size_t firstIndex, size_t indexCount);
    void Draw(const Batch& batch);
    uint32_t Framebuffer() const;

    RenderTarget* target_ = nullptr;
    RectInt viewport_;
    Matrix4 viewProjection_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
};

}  // namespace platform
