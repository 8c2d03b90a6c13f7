#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/io/RgbImage.h"

namespace platform {

// JPEG files through libjpeg-turbo.
class Jpeg {
public:
    static constexpr int DefaultQuality = 75;

    // Encodes an RGB image (4:2:0 chroma). Returns false for an empty image or an encoder error.
    static bool Encode(const RgbImage& image, int quality, std::string& out);
    // Decodes into RGB; the image takes the size stored in the file. Returns false, leaving the
    // image empty, when the bytes are not a JPEG the decoder accepts.
    static bool Decode(std::span<const uint8_t> bytes, RgbImage& out);
    // Decodes into 8-bit RGBA, four bytes a pixel, rows from the bottom when bottomUp; false,
    // leaving nothing, as Decode.
    static bool DecodeRgba(std::span<const uint8_t> bytes, bool bottomUp, int& width, int& height,
                           std::vector<uint8_t>& rgba);
    // The size the file's header declares; false when the bytes do not start a JPEG.
    static bool ReadSize(std::span<const uint8_t> bytes, int& width, int& height);
};

}  // namespace platform
