#pragma once

#include <cstdint>
#include <memory>

#include "platform/video/VideoFrameSink.h"

namespace platform {

class RenderTarget;

// Puts a movie's frames into a render target: each frame replaces the target's pixels on the
// device (rows bottom-up, as the target stores them). Frames that do not have the target's size
// (made for a target it had before) are dropped. Without a drawing backend the target only
// lends its size, so the decoder still fits the movie to it.
class RenderTargetSink final : public VideoFrameSink {
public:
    RenderTargetSink() = default;
    explicit RenderTargetSink(std::shared_ptr<RenderTarget> target);
    ~RenderTargetSink() override;

    const std::shared_ptr<RenderTarget>& Target() const { return target_; }
    // The player reads the size when it starts a movie or is given the sink again.
    void SetTarget(std::shared_ptr<RenderTarget> target);

    int FrameWidth() const override;
    int FrameHeight() const override;
    bool RowsBottomUp() const override { return true; }
    void Upload(int width, int height, const uint8_t* rgba) override;

    // Frames that reached the target.
    int64_t Uploads() const { return uploads_; }

private:
    std::shared_ptr<RenderTarget> target_;
    int64_t uploads_ = 0;
};

}  // namespace platform
