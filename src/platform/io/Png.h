#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// PNG files through libpng, as 8-bit RGBA pixels, four bytes each, rows without padding.
class Png {
public:
    // Decodes every PNG colour type and depth into RGBA (palettes and grey expanded, a
    // transparent colour made alpha, 16-bit samples cut to 8); rows from the bottom when
    // bottomUp. False, with the library's reason in error, when the bytes are no PNG, are
    // damaged or cut short, or declare more than PictureSize::kMaxPixels pixels.
    static bool Decode(std::span<const uint8_t> bytes, bool bottomUp, int& width, int& height,
                       std::vector<uint8_t>& rgba, std::string* error = nullptr);
    // Writes RGBA rows (from the bottom when bottomUp) to a PNG file; false, with the reason in
    // error, when it cannot be written.
    static bool Write(const std::string& path, const uint8_t* rgba, int width, int height,
                      bool bottomUp, std::string* error = nullptr);
};

}  // namespace platform
