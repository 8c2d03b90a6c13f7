/*
 * Passes movie frames to the texture of a shared render target and reports that target's size, or
 * 0 by 0 when there is none.
 */
#include "platform/video/RenderTargetSink.h"

#include <utility>

#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"

namespace platform {

RenderTargetSink::RenderTargetSink(std::shared_ptr<RenderTarget> target)
    : target_(std::move(target)) {}

RenderTargetSink::~RenderTargetSink() = default;

void RenderTargetSink::SetTarget(std::shared_ptr<RenderTarget> target) {
    target_ = std::move(target);
}

int RenderTargetSink::FrameWidth() const {
    return target_ ? target_->Width() : 0;
}

int RenderTargetSink::FrameHeight() const {
    return target_ ? target_->Height() : 0;
}

void RenderTargetSink::Upload(int width, int height, const uint8_t* rgba) {
    if (!target_ || width != target_->Width() || height != target_->Height()) return;
    // Counted before the backend check, so the count also grows when no pixels are drawn.
    ++uploads_;
    if (!Graphics::DrawsPixels()) return;
    Graphics::Device().UpdateTexture(target_->DeviceHandle(), TextureFormat::RGBA32, 0, 0, width,
                                     height, rgba);
}

}  // namespace platform
