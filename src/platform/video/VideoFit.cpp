/*
 * Works out how large a movie appears in a target and where its top-left corner lands. The mode
 * selects the scale for each axis, and the result is centred.
 */
#include "platform/video/VideoFit.h"

#include <algorithm>
#include <cmath>

namespace platform {

VideoFit VideoFit::Compute(int movieWidth, int movieHeight, int targetWidth, int targetHeight,
                           VideoAspectRatio mode) {
    VideoFit f;
    // Leaves the layout all zero and avoids a division by zero.
    if (movieWidth <= 0 || movieHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) return f;
    const double sx = static_cast<double>(targetWidth) / movieWidth;
    const double sy = static_cast<double>(targetHeight) / movieHeight;
    double scaleX = 1, scaleY = 1;
    switch (mode) {
        case VideoAspectRatio::NoScaling:
            break;
        case VideoAspectRatio::FitVertically:
            scaleX = scaleY = sy;
            break;
        case VideoAspectRatio::FitHorizontally:
            scaleX = scaleY = sx;
            break;
        case VideoAspectRatio::FitInside:
            scaleX = scaleY = std::min(sx, sy);
            break;
        case VideoAspectRatio::FitOutside:
            scaleX = scaleY = std::max(sx, sy);
            break;
        case VideoAspectRatio::Stretch:
            scaleX = sx;
            scaleY = sy;
            break;
    }
    // Extreme ratios could round to 0; at least one pixel remains.
    f.width = std::max(1, static_cast<int>(std::lround(movieWidth * scaleX)));
    f.height = std::max(1, static_cast<int>(std::lround(movieHeight * scaleY)));
    // FitOutside of 1920×1080 in 1280×1024 scales to 1820×1024, so x is -270 and both sides are
    // cut.
    f.x = (targetWidth - f.width) / 2;
    f.y = (targetHeight - f.height) / 2;
    return f;
}

}  // namespace platform
