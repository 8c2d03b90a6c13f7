#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vector2.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/RenderTargetId.h"
#include "platform/render/RenderTypes.h"

namespace platform {

class Material;
class Mesh;
class RenderTarget;

// A recorded list of rendering commands that a camera runs at a point of its frame
// (Camera::AddCommandList). Recording is done once; the list runs every frame it is attached.
//
//   auto list = std::make_shared<CommandList>("blur");
//   const int t1 = Shader::PropertyToID("_TempTex1");
//   list->GetTemporaryRT(t1, -2, -2);              // half the camera's size
//   list->Blit(first, t1);
//   list->Blit(t1, first, blurMaterial);
//   list->ReleaseTemporaryRT(t1);
//   camera->AddCommandList(CameraEvent::AfterEverything, list);
class CommandList {
public:
    explicit CommandList(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    void Clear();
    size_t Count() const { return used_; }

    // A temporary target bound to the id until released (or until the list ends). A size of 0
    // or below means the camera's size divided by its magnitude: -1 the full size, -2 half.
    void GetTemporaryRT(int nameId, int width, int height,
                        FilterMode filter = FilterMode::Bilinear);
    void ReleaseTemporaryRT(int nameId);
    // Full-surface copy through a material (nullptr: plain copy); see Graphics::Blit.
    void Blit(RenderTargetId source, RenderTargetId destination,
              std::shared_ptr<Material> material = nullptr);
    void Blit(RenderTargetId source, RenderTargetId destination, Vector2 scale, Vector2 offset);
    void Blit(RenderTargetId source, RenderTargetId destination, std::shared_ptr<Material> material,
              Vector2 scale, Vector2 offset);
    // Where DrawMesh draws (the camera's target until set).
    void SetRenderTarget(RenderTargetId target);
    void ClearRenderTarget(const Color& color);
    // The view for DrawMesh (the camera's until set). Identity for both draws in clip space.
    void SetViewProjectionMatrices(const Matrix4& view, const Matrix4& projection);
    // The block's values are copied now.
    void DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4& matrix,
                  std::shared_ptr<Material> material, const MaterialPropertyBlock* block = nullptr);
    // A global texture for shaders (an empty id clears it).
    void SetGlobalTexture(int nameId, RenderTargetId texture);

    // What a camera supplies when it runs a list.
    struct Context {
        RenderTarget* cameraTarget = nullptr;  // nullptr: the screen
        RectInt cameraViewport;
        Matrix4 cameraViewProjection;
    };
    void Execute(const Context& context) const;

private:
    enum class Op {
        GetTemp,
        ReleaseTemp,
        Blit,
        SetTarget,
        ClearTarget,
        SetMatrices,
        DrawMesh,
        SetGlobal
    };
    struct Command {
        Op op = Op::Blit;
        RenderTargetId a, b;
        int id = 0, width = 0, height = 0;
        FilterMode filter = FilterMode::Bilinear;
        std::shared_ptr<Material> material;
        std::shared_ptr<Mesh> mesh;
        Vector2 scale{1, 1}, offset{0, 0};
        Color color;
        Matrix4 matrix, matrix2;
        MaterialPropertyBlock block;
        bool hasBlock = false;
    };

    // The next slot, reused from an earlier recording when there is one.
    Command& Slot(Op op);

    std::string name_;
    std::vector<Command> commands_;  // slots; the first used_ are the list
    size_t used_ = 0;
};

}  // namespace platform
