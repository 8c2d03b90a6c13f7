#include "platform/render/MeshRenderer.h"

#include "platform/assets/Binder.h"
#include "platform/render/DefaultMaterials.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/Mesh.h"

namespace platform {

MeshRenderer::MeshRenderer() : mesh_(Mesh::Quad()) {}

void MeshRenderer::Draw(RenderContext& context) {
    if (!mesh_ || mesh_->triangles.empty()) return;
    Material* material = EffectiveMaterial(DefaultMaterials::Sprite());
    if (!material) return;
    const Matrix4& world = WorldMatrix();
    DrawKey key;
    key.material = material;
    key.block = Block();
    const Mesh& m = *mesh_;
    Vertex* v = context.batcher.Add(key, static_cast<int>(m.vertices.size()), m.triangles.data(),
                                    static_cast<int>(m.triangles.size()));
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        v[i].position = world.MultiplyPoint(m.vertices[i]);
        v[i].uv = i < m.uv.size() ? m.uv[i] : Vector2{};
        v[i].color = i < m.colors.size() ? m.colors[i] : Color32::White();
    }
}

void MeshRenderer::Bind(Binder& b) {
    Renderer::Bind(b);
}

}  // namespace platform
