#pragma once

#include "platform/video/VideoAspectRatio.h"

namespace platform {

// Where a movie frame lands in a target: its scaled size and the offset of its top-left corner
// (negative when it is cut off).
struct VideoFit {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;

    static VideoFit Compute(int movieWidth, int movieHeight, int targetWidth, int targetHeight,
                            VideoAspectRatio mode);
    // The frame covers the target without being cut.
    bool Inside(int targetWidth, int targetHeight) const {
        return x >= 0 && y >= 0 && x + width <= targetWidth && y + height <= targetHeight;
    }
    bool operator==(const VideoFit&) const = default;
};

}  // namespace platform
