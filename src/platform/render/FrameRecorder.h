#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace platform {

// A device in front of the one that draws: it keeps a frame's drawing (targets, clears,
// geometry, programs, uniforms, textures, blending, scissors and draws) as a list of commands
// and hands it on when the frame ends, unless the list is the same, byte for byte, as the one of
// the last frame shown. Then the frame on the screen is already right, nothing is drawn and
// EndFrame says there is nothing new to show. Commands and their data go into arrays that keep
// their capacity, so a steady frame allocates nothing.
//
// Whatever must see the frame drawn so far (a pixel read, a texture about to be changed or
// freed) first hands on the commands kept until then; the rest of that frame is drawn as it
// comes. A frame that changes a device resource (a texture's pixels, a new texture, target or
// program) is always shown, and so is the frame after it.
class FrameRecorder final : public RenderDevice {
public:
    explicit FrameRecorder(std::unique_ptr<RenderDevice> device);
    ~FrameRecorder() override;

    // Ends the frame: draws it unless it repeats the last frame shown. True when the frame has
    // been drawn and should be shown (swapped to the screen).
    bool EndFrame();
    // The screen no longer shows the last frame (uncovered, resized): draw the next one.
    void ForgetShownFrame() { lastValid_ = false; }
    // Whether the screen still holds the last frame shown when the next one begins (a single
    // offscreen buffer does; a swapped window does not). Then a frame in which only a few
    // triangles drawn onto the screen moved is drawn again only within the rectangle they
    // cover, passing over the draws that lie wholly outside it.
    void SetScreenKeepsFrame(bool keeps) { screenKeepsFrame_ = keeps; }
    // Draws what is kept and gives the device back.
    std::unique_ptr<RenderDevice> Release();
    RenderDevice& Inner() { return *device_; }

    const char* Name() const override { return device_->Name(); }
    bool DrawsPixels() const override { return device_->DrawsPixels(); }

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

private:
    enum class Op : uint32_t {
        Bind,
        Clear,
        Upload,
        Use,
        Floats,
        Int,
        Texture,
        Blend,
        Scissor,
        Stencil,
        Draw
    };
    // Eight words, no padding, so that two lists compare as bytes.
    struct Command {
        Op op;
        uint32_t a, b, c, d, e, f, g;
    };
    struct Frame {
        std::vector<Command> commands;
        std::vector<float> floats;
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
        void Clear();
        bool operator==(const Frame& other) const;
    };

    void Add(const Command& command);
    // Draws the commands kept so far; the rest of the frame is drawn as it comes.
    void HandOn();
    void Run(const Command& command);
    bool FindDamage(RectInt& damage) const;
    // The run of the draw's indices (of this frame's list) from its first to its last triangle
    // that reaches the rectangle of target pixels, as its last matrix places them; false when
    // none does.
    bool Within(const Command& draw, const float* matrix, RectInt viewport, uint32_t vertexBase,
                uint32_t indexBase, RectInt r, uint32_t& first, uint32_t& count) const;
    void RunWithin(RectInt damage);
    void ResourceChanged() { changed_ = true; }

    std::unique_ptr<RenderDevice> device_;
    Frame frame_, shown_;
    size_t handedOn_ = 0;     // commands of this frame already drawn
    bool drawing_ = false;    // this frame is being drawn as it comes
    bool changed_ = false;    // a device resource changed in this frame
    bool lastValid_ = false;  // shown_ is the frame on the screen
    bool screenKeepsFrame_ = false;
};

}  // namespace platform
