#pragma once

#include <cstdint>
#include <span>

namespace platform {

// The pixel size a picture file declares in its header, read without decoding it, so that a
// damaged or hostile header is refused before anything is allocated for it.
class PictureSize {
public:
    // Pictures beyond this many pixels are refused rather than decoded.
    static constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;

    enum class Format { Unknown, Png, Jpeg, WebP };

    Format format = Format::Unknown;
    int width = 0;
    int height = 0;

    // The format and size of a PNG, JPEG or WebP file; Format::Unknown (and no size) for
    // anything else or a header cut short.
    static PictureSize Of(std::span<const uint8_t> bytes);
    // Whether the declared size is positive and within kMaxPixels.
    bool WithinLimit() const;
};

}  // namespace platform
