/*
 * Implements textures that can be drawn into, together with a pool of temporary ones. GetTemporary
 * and ReleaseTemporary mark pool entries as used or free, and TrimPool drops those left idle. The
 * texture and framebuffer are created as a pair and released as a pair, with the graphics epoch
 * deciding whether the old handles may still be destroyed.
 */
#include "platform/render/RenderTarget.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/Graphics.h"

namespace platform {
namespace {

struct PoolEntry {
    std::shared_ptr<RenderTarget> target;
    bool inUse = false;
    int64_t lastFrame = 0;
};

std::vector<PoolEntry>& Pool() {
    static std::vector<PoolEntry> pool;
    return pool;
}

}  // namespace

RenderTarget::RenderTarget(int width, int height, FilterMode filter)
    : Texture(width, height, TextureFormat::RGBA32, "RenderTarget") {
    SetFilterMode(filter);
}

RenderTarget::~RenderTarget() {
    ReleaseDeviceResources();
}

std::shared_ptr<RenderTarget> RenderTarget::Create(int width, int height, FilterMode filter) {
    if (width <= 0 || height <= 0) throw std::out_of_range("render target size must be positive");
    return std::make_shared<RenderTarget>(width, height, filter);
}

// Reuse needs an exact match of size and filter. A reused target keeps its earlier contents, so
// clear it if the draw does not cover it all. Sizes below 1 become 1 here, whereas Create throws.
std::shared_ptr<RenderTarget> RenderTarget::GetTemporary(int width, int height, FilterMode filter) {
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    for (PoolEntry& e : Pool()) {
        if (!e.inUse && e.target->Width() == width && e.target->Height() == height &&
            e.target->Filter() == filter) {
            e.inUse = true;
            e.lastFrame = Time::FrameCount();
            return e.target;
        }
    }
    auto t = Create(width, height, filter);
    t->SetName("TempBuffer");
    Pool().push_back({t, true, Time::FrameCount()});
    return t;
}

// The pool keeps its reference, so the target stays alive for reuse. A target that is not in the
// pool is ignored.
void RenderTarget::ReleaseTemporary(const std::shared_ptr<RenderTarget>& target) {
    for (PoolEntry& e : Pool()) {
        if (e.target == target) {
            e.inUse = false;
            e.lastFrame = Time::FrameCount();
            return;
        }
    }
}

void RenderTarget::TrimPool(int idleFrames) {
    const int64_t now = Time::FrameCount();
    std::erase_if(Pool(), [&](const PoolEntry& e) {
        // A new world restarts the frame count; anything from before is idle too.
        return !e.inUse && (now - e.lastFrame > idleFrames || e.lastFrame > now);
    });
}

size_t RenderTarget::PooledCount() {
    return Pool().size();
}

uint32_t RenderTarget::Framebuffer() {
    // Called for its effect, not its result: framebuffer_ is filled in by CreateDeviceResources,
    // so it must be read afterwards.
    DeviceHandle();
    return framebuffer_;
}

std::vector<uint8_t> RenderTarget::ReadPixels() {
    std::vector<uint8_t> out(static_cast<size_t>(Width()) * Height() * 4);
    ReadPixels({0, 0, Width(), Height()}, out.data());
    return out;
}

// The caller's buffer must hold width * height * 4 bytes. When the backend draws no pixels, the
// whole rectangle is filled with lastClear_.
void RenderTarget::ReadPixels(RectInt rect, uint8_t* out) {
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > Width() ||
        rect.y + rect.height > Height()) {
        throw std::out_of_range("read-back rectangle outside the render target");
    }
    if (!Graphics::DrawsPixels()) {
        const Color32 c = Color32::From(lastClear_);
        for (size_t i = 0, n = static_cast<size_t>(rect.width) * rect.height; i < n; ++i) {
            out[i * 4] = c.r;
            out[i * 4 + 1] = c.g;
            out[i * 4 + 2] = c.b;
            out[i * 4 + 3] = c.a;
        }
        return;
    }
    Graphics::Device().ReadPixels(Framebuffer(), rect, out);
}

void RenderTarget::Clear(const Color& color) {
    // Comes before the early return so that the colour is also noted when no pixels are drawn.
    NoteClear(color);
    if (!Graphics::DrawsPixels()) return;
    RenderDevice& device = Graphics::Device();
    // This target stays bound afterwards, so later drawing elsewhere must bind its own
    // framebuffer. The scissor is turned off so the clear covers the full surface.
    device.BindFramebuffer(Framebuffer(), {0, 0, Width(), Height()});
    device.SetScissor(false, {});
    device.Clear(color);
}

void RenderTarget::Resize(int width, int height) {
    if (width <= 0 || height <= 0) throw std::out_of_range("render target size must be positive");
    if (width == Width() && height == Height()) return;
    // A real size change discards the contents; asking for the current size keeps them.
    ReleaseDeviceResources();
    SetStorageSize(width, height);
}

void RenderTarget::CreateDeviceResources() {
    // Must precede the update of epoch_, which the release compares to decide about the old
    // handles.
    RenderTarget::ReleaseDeviceResources();
    RenderDevice& device = Graphics::Device();
    handle_ =
        device.CreateTexture(Width(), Height(), TextureFormat::RGBA32, Filter(), Wrap(), nullptr);
    epoch_ = Graphics::Epoch();
    framebuffer_ = device.CreateFramebuffer(handle_);
    device.BindFramebuffer(framebuffer_, {0, 0, Width(), Height()});
    // The texture was created without pixel data, so it is cleared to give it defined contents.
    device.Clear(Color::Clear());
}

void RenderTarget::ReleaseDeviceResources() {
    // Handles from another epoch are just forgotten, since the same numbers could name different
    // objects now. Zeroing them makes a repeated release harmless.
    if (epoch_ == Graphics::Epoch()) {
        if (framebuffer_) Graphics::Device().DestroyFramebuffer(framebuffer_);
        if (handle_) Graphics::Device().DestroyTexture(handle_);
    }
    framebuffer_ = 0;
    handle_ = 0;
}

}  // namespace platform
