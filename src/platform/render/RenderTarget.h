#pragma once

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace platform {

// A texture that cameras, copies and command lists draw into: RGBA with 8 bits per channel and
// no depth buffer. Temporary targets come from a pool: GetTemporary hands out a free target of
// the asked size (making one only when none is free) and ReleaseTemporary gives it back; targets
// nobody asked for during a few seconds are freed.
class RenderTarget final : public Texture {
public:
    static std::shared_ptr<RenderTarget> Create(int width, int height,
                                                FilterMode filter = FilterMode::Bilinear);
    static std::shared_ptr<RenderTarget> GetTemporary(int width, int height,
                                                      FilterMode filter = FilterMode::Bilinear);
    static void ReleaseTemporary(const std::shared_ptr<RenderTarget>& target);
    // Frees pooled targets that have not been asked for within the given number of frames.
    static void TrimPool(int idleFrames);
    static size_t PooledCount();

    bool IsRenderTarget() const override { return true; }
    uint32_t Framebuffer();
    // The whole surface, RGBA with rows bottom-up.
    std::vector<uint8_t> ReadPixels();
    void ReadPixels(RectInt rect, uint8_t* out);

    // Gives the target a new size (the screen's, after it changed): what it held is gone, and
    // everyone who holds the target draws into or reads the new size from the next use on.
    void Resize(int width, int height);

    // Fills the whole target with a colour at once (outside rendering: a pass clears through
    // its camera or command list).
    void Clear(const Color& color);

    // Without a drawing backend the target remembers its last clear colour, which read-back
    // reports for every pixel.
    void NoteClear(const Color& c) { lastClear_ = c; }
    const Color& LastClear() const { return lastClear_; }

    RenderTarget(int width, int height, FilterMode filter);
    ~RenderTarget() override;

protected:
    void CreateDeviceResources() override;
    void ReleaseDeviceResources() override;

private:
    uint32_t framebuffer_ = 0;
    Color lastClear_ = Color::Clear();
};

}  // namespace platform
