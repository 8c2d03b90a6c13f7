/*
 * Answers render device calls without any graphics API. Creation calls take their handles from one
 * counter, while uploads, state changes and draws ignore their arguments. No object is recorded,
 * so the calls need no particular order and destroying a handle does not make its number available
 * again.
 */
#pragma once

#include "platform/render/RenderDevice.h"

namespace platform {

// The backend of runs without a context: it hands out handles and draws nothing.
class NullDevice final : public RenderDevice {
public:
    const char* Name() const override { return "null"; }
    bool DrawsPixels() const override { return false; }

    uint32_t CreateTexture(int, int, TextureFormat, FilterMode, TextureWrapMode,
                           const uint8_t*) override {
        return ++next_;
    }
    void UpdateTexture(uint32_t, TextureFormat, int, int, int, int, const uint8_t*) override {}
    void SetSampling(uint32_t, FilterMode, TextureWrapMode) override {}
    void DestroyTexture(uint32_t) override {}
    uint32_t CreateFramebuffer(uint32_t) override { return ++next_; }
    void DestroyFramebuffer(uint32_t) override {}
    // The sources are not looked at and the error string is left as it was.
    uint32_t CreateProgram(std::string_view, std::string_view, std::string*) override {
        return ++next_;
    }
    void DestroyProgram(uint32_t) override {}
    std::vector<Uniform> ActiveUniforms(uint32_t) override { return {}; }
    void BindFramebuffer(uint32_t, RectInt) override {}
    void Clear(const Color&) override {}
    void UploadGeometry(const Vertex*, size_t, const uint32_t*, size_t) override {}
    void UseProgram(uint32_t) override {}
    void SetUniformFloats(int, UniformType, const float*) override {}
    void SetUniformInt(int, int) override {}
    void BindTexture(int, uint32_t) override {}
    void SetBlend(const BlendState&) override {}
    void SetScissor(bool, RectInt) override {}
    void DrawIndexed(size_t, size_t) override {}
    void ReadPixels(uint32_t, RectInt rect, uint8_t* out) override;

private:
    // Raised before it is returned, so handles start at 1: a texture, its framebuffer and a
    // program made in turn get 1, 2 and 3.
    uint32_t next_ = 0;
};

}  // namespace platform
