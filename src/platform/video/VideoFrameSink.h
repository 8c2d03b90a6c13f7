#pragma once

#include <cstdint>

namespace platform {

// Where the movie player puts its frames: the render layer's render target implements it by
// uploading the pixels into its texture. Called on the main thread only, from the player's
// update, and never during rendering.
class VideoFrameSink {
public:
    virtual ~VideoFrameSink() = default;

    // The size the frames should have; the player fits the movie into it (see
    // VideoAspectRatio). 0 × 0 takes the movie's own size.
    virtual int FrameWidth() const = 0;
    virtual int FrameHeight() const = 0;
    // Row order of Upload: top row first unless the target stores rows bottom-up (as OpenGL
    // textures do), which saves it a flip.
    virtual bool RowsBottomUp() const { return false; }
    // Tightly packed RGBA rows in that order, width × height × 4 bytes. The pixels are only
    // valid during the call. Straight (not premultiplied) alpha; margins that the movie does not
    // cover are transparent black.
    virtual void Upload(int width, int height, const uint8_t* rgba) = 0;
};

}  // namespace platform
