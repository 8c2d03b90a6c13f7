#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/render/gl/GlProgramCache.h"

namespace platform {

// OpenGL ES 3.0 on the context that is current when the device is made (the window's, or the
// offscreen driver's). One vertex array with a streamed vertex and index buffer serves every
// draw.
//
// The device keeps what it last told the context (bound target and viewport, the texture of each
// unit, uniform values of each program, blending, scissor, stencil) and leaves out calls that
// would repeat it: a software driver pays for every call. Nothing else draws on this context;
// what the device's own calls change on the side (an upload binds on the active unit, a deleted
// texture or target is unbound, a new program starts with zeroed uniforms) it notes too.
//
// Given a folder, linked programs are kept there (see GlProgramCache) and later devices link them
// from their files.
class GlDevice final : public RenderDevice {
public:
    explicit GlDevice(std::string programCacheFolder = {});
    ~GlDevice() override;

    const char* Name() const override { return "gl"; }
    bool DrawsPixels() const override { return true; }

    uint32_t CreateTexture(int width, int height, TextureFormat format, FilterMode filter,
                           TextureWrapMode wrap, const uint8_t* pixels) override;
    void UpdateTexture(uint32_t texture, TextureFormat format, int x, int y, int width, int height,
                       const uint8_t* pixels) override;
    void SetSampling(uint32_t texture, FilterMode filter, TextureWrapMode wrap) override;
    void DestroyTexture(uint32_t texture) override;
    uint32_t CreateFramebuffer(uint32_t colorTexture) override;
    void DestroyFramebuffer(uint32_t framebuffer) override;
    uint32_t CreateProgram(std::string_view vertexSource, std::string_view fragmentSource,
                           std::string* error) override;
    void DestroyProgram(uint32_t program) override;
    std::vector<Uniform> ActiveUniforms(uint32_t program) override;
    void BindFramebuffer(uint32_t framebuffer, RectInt viewport) override;
    void Clear(const Color& color) override;
    void UploadGeometry(const Vertex* vertices, size_t vertexCount, const uint32_t* indices,
                        size_t indexCount) override;
    void UseProgram(uint32_t program) override;
    void SetUniformFloats(int location, UniformType type, const float* values) override;
    void SetUniformInt(int location, int value) override;
    void BindTexture(int unit, uint32_t texture) override;
    void SetBlend(const BlendState& blend) override;
    void SetScissor(bool enabled, RectInt rect) override;
    void SetStencil(const StencilState& stencil) override;
    void DrawIndexed(size_t firstIndex, size_t indexCount) override;
    void ReadPixels(uint32_t framebuffer, RectInt rect, uint8_t* out) override;

    const GlProgramCache& ProgramCache() const { return programCache_; }

private:
    static constexpr int kUnits = 16;
    struct UniformValue {
        bool known = false;
        float v[16] = {};
    };

    // Compiles and links the sources into `program`; false (with the reason) when they fail.
    bool LinkFromSources(uint32_t program, std::string_view vertexSource,
                         std::string_view fragmentSource, std::string* error);
    // Gives the bound render target its stencil buffer if it has none yet.
    void AttachStencil();
    // Binds a texture on the active unit for an upload or a setting, and notes it.
    void BindForChange(uint32_t texture);
    // The note of a uniform of the program in use; nullptr when not kept.
    UniformValue* UniformSlot(int location);

    GlProgramCache programCache_;
    uint32_t vao_ = 0;
    uint32_t vbo_ = 0;
    uint32_t ibo_ = 0;
    size_t vboCapacity_ = 0;
    size_t iboCapacity_ = 0;
    uint32_t program_ = 0;
    BlendState blend_;
    bool blendKnown_ = false;
    bool scissor_ = false;
    StencilState stencil_;
    uint32_t bound_ = 0;  // the framebuffer drawn into
    RectInt viewport_;
    bool viewportKnown_ = false;
    RectInt scissorRect_;
    int activeUnit_ = 0;  // as the constructor leaves it
    std::array<uint32_t, kUnits> unitTextures_{};
    std::unordered_map<uint32_t, std::vector<UniformValue>> uniforms_;  // program -> by location
    std::vector<UniformValue>* programUniforms_ = nullptr;              // of program_
    // Sizes of the textures made here, for the stencil buffers of their framebuffers.
    std::unordered_map<uint32_t, std::pair<int, int>> textureSizes_;
    std::unordered_map<uint32_t, uint32_t> framebufferColors_;  // framebuffer -> colour texture
    std::unordered_map<uint32_t, uint32_t> stencilBuffers_;     // framebuffer -> renderbuffer
};

}  // namespace platform
