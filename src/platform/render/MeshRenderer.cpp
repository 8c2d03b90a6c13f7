/*
 * Submits a mesh to the frame's batcher with its material, property block and world matrix.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/assets/Binder.h"
#include "platform/render/DefaultMaterials.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/Mesh.h"

namespace platform {

MeshRenderer::MeshRenderer() : mesh_(Mesh::Quad()) {}

void MeshRenderer::Draw(RenderContext& context) {
    // An absent or empty mesh leaves before a material is looked up, so nothing is queued for it.
    if (!mesh_ || mesh_->triangles.empty()) return;
    Material* material = EffectiveMaterial(DefaultMaterials::Sprite());
    if (!material) return;
    DrawKey key;
    key.material = material;
    key.block = Block();
    context.batcher.AddMesh(key, *mesh_, WorldMatrix());
}

void MeshRenderer::Bind(Binder& b) {
    Renderer::Bind(b);
}

}  // namespace platform
