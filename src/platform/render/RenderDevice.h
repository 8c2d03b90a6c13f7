#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Vertex.h"

namespace platform {

// What a backend offers the renderer: textures, framebuffers, programs and indexed triangle
// draws of one shared vertex layout. Handles are non-zero; 0 means none (framebuffer 0 is the
// screen). The GL backend draws through OpenGL ES 3.0; the null backend hands out handles and
// draws nothing, so every renderer object keeps and reports its state without a context.
class RenderDevice {
public:
    enum class UniformType { Float, Vec2, Vec3, Vec4, Mat4, Int, Sampler2D, Other };
    struct Uniform {
        std::string name;
        UniformType type = UniformType::Other;
        int location = -1;
    };
    // How many floats a value of the type holds (0 for the integer and other types).
    static constexpr size_t FloatCount(UniformType type) {
        switch (type) {
            case UniformType::Float:
                return 1;
            case UniformType::Vec2:
                return 2;
            case UniformType::Vec3:
                return 3;
            case UniformType::Vec4:
                return 4;
            case UniformType::Mat4:
                return 16;
            default:
                return 0;
        }
    }

    virtual ~RenderDevice() = default;

    virtual const char* Name() const = 0;
    // False for the null backend: nothing reaches any pixel.
    virtual bool DrawsPixels() const = 0;

    virtual uint32_t CreateTexture(int width, int height, TextureFormat format, FilterMode filter,
                                   TextureWrapMode wrap, const uint8_t* pixels) = 0;
    // Rows bottom-up, tightly packed.
    virtual void UpdateTexture(uint32_t texture, TextureFormat format, int x, int y, int width,
                               int height, const uint8_t* pixels) = 0;
    virtual void SetSampling(uint32_t texture, FilterMode filter, TextureWrapMode wrap) = 0;
    virtual void DestroyTexture(uint32_t texture) = 0;
    virtual uint32_t CreateFramebuffer(uint32_t colorTexture) = 0;
    virtual void DestroyFramebuffer(uint32_t framebuffer) = 0;

    // Returns 0 and fills error when the sources do not compile or link.
    virtual uint32_t CreateProgram(std::string_view vertexSource, std::string_view fragmentSource,
                                   std::string* error) = 0;
    virtual void DestroyProgram(uint32_t program) = 0;
    virtual std::vector<Uniform> ActiveUniforms(uint32_t program) = 0;

    // Selects the target (0: the screen) and the viewport within it.
    virtual void BindFramebuffer(uint32_t framebuffer, RectInt viewport) = 0;
    virtual void Clear(const Color& color) = 0;
    virtual void UploadGeometry(const Vertex* vertices, size_t vertexCount, const uint32_t* indices,
                                size_t indexCount) = 0;
    virtual void UseProgram(uint32_t program) = 0;
    virtual void SetUniformFloats(int location, UniformType type, const float* values) = 0;
    virtual void SetUniformInt(int location, int value) = 0;
    virtual void BindTexture(int unit, uint32_t texture) = 0;
    virtual void SetBlend(const BlendState& blend) = 0;
    virtual void SetScissor(bool enabled, RectInt rect) = 0;
    // Backends without a stencil buffer ignore it (masks then clip to their rectangles only).
    virtual void SetStencil(const StencilState& stencil) { (void)stencil; }
    virtual void DrawIndexed(size_t firstIndex, size_t indexCount) = 0;
    // RGBA, rows bottom-up.
    virtual void ReadPixels(uint32_t framebuffer, RectInt rect, uint8_t* out) = 0;
};

}  // namespace platform
