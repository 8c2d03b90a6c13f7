#pragma once

#include <memory>
#include <string_view>

namespace platform {

class Texture;

// Names a surface inside a command list: the camera's own target, a temporary target by its
// property id (taken with GetTemporaryRT), or a texture / render target held by pointer.
class RenderTargetId {
public:
    enum class Kind { None, CameraTarget, Temporary, Texture };

    RenderTargetId() = default;
    RenderTargetId(int temporaryId) : kind_(Kind::Temporary), id_(temporaryId) {}  // NOLINT
    RenderTargetId(std::string_view temporaryName);                                // NOLINT
    RenderTargetId(const char* temporaryName)
        : RenderTargetId(std::string_view(temporaryName)) {}  // NOLINT
    template <class T>
    RenderTargetId(std::shared_ptr<T> texture)  // NOLINT: textures and render targets alike
        : kind_(Kind::Texture), texture_(std::move(texture)) {}
    static RenderTargetId CameraTarget() {
        RenderTargetId r;
        r.kind_ = Kind::CameraTarget;
        return r;
    }

    Kind GetKind() const { return kind_; }
    int Id() const { return id_; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }

private:
    Kind kind_ = Kind::None;
    int id_ = 0;
    std::shared_ptr<Texture> texture_;
};

}  // namespace platform
