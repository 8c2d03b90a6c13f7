#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// WebP files through libwebp, which is loaded at the first WebP picture rather than when the
// program starts (a story's pictures are mostly PNG and JPEG).
class Webp {
public:
    // Decodes into 8-bit RGBA, four bytes a pixel, rows from the bottom when bottomUp. False,
    // with the reason in error, when the bytes are no WebP the decoder accepts, declare more
    // than PictureSize::kMaxPixels pixels, or the library cannot be loaded.
    static bool Decode(std::span<const uint8_t> bytes, bool bottomUp, int& width, int& height,
                       std::vector<uint8_t>& rgba, std::string* error = nullptr);
};

}  // namespace platform
