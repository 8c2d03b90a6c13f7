#pragma once

#include <memory>

#include "platform/render/Renderer.h"

namespace platform {

class Mesh;

// Draws a mesh (a unit quad unless set) with its material at its object's place; screen quads
// that show a render target are mesh renderers whose material's "_MainTex" is the target.
class MeshRenderer : public Renderer {
public:
    MeshRenderer();
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    void Draw(RenderContext& context) override;
    void Bind(Binder& b);

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace platform
