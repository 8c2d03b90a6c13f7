/*
 * Recognises a picture by its leading bytes and reads the declared size straight from fixed header
 * positions, leaving only JPEG to a separate scanner. Of tests the length before it indexes, and
 * passes what it finds through Sized, which clamps to int; WithinLimit is a separate step for the
 * caller.
 */
#include "platform/io/PictureSize.h"

#include <cstring>

#include "platform/io/Jpeg.h"

namespace platform {
namespace {

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

uint32_t LittleEndian(const uint8_t* p, int count) {
    uint32_t v = 0;
    // Runs from the last byte down, so the first ends lowest: 90 01 (hex) gives 0x0190, or 400.
    for (int i = count - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

bool Starts(std::span<const uint8_t> bytes, size_t at, const char* text) {
    const size_t n = std::strlen(text);
    return bytes.size() >= at + n && std::memcmp(bytes.data() + at, text, n) == 0;
}

PictureSize Sized(PictureSize::Format format, uint64_t width, uint64_t height) {
    PictureSize s;
    // Sizes past what an int holds are kept as its largest value, which no limit accepts.
    constexpr uint64_t kIntMax = 0x7fffffff;
    s.format = format;
    s.width = static_cast<int>(width < kIntMax ? width : kIntMax);
    s.height = static_cast<int>(height < kIntMax ? height : kIntMax);
    return s;
}

}  // namespace

PictureSize PictureSize::Of(std::span<const uint8_t> bytes) {
    // PNG: the signature, then the IHDR chunk with width and height.
    if (Starts(bytes, 0, "\x89PNG\r\n\x1a\n") && Starts(bytes, 12, "IHDR") && bytes.size() >= 24)
        return Sized(Format::Png, BigEndian32(&bytes[16]), BigEndian32(&bytes[20]));
    // WebP: a RIFF file whose first chunk is lossy, lossless or extended.
    if (Starts(bytes, 0, "RIFF") && Starts(bytes, 8, "WEBP") && bytes.size() >= 30) {
        // Skips the 12-byte RIFF header and the 8-byte chunk header. The furthest read is d[9],
        // byte 29 of the file, hence the minimum of 30.
        const uint8_t* d = &bytes[20];
        if (Starts(bytes, 12, "VP8 ") && d[3] == 0x9d && d[4] == 0x01 && d[5] == 0x2a)
            return Sized(Format::WebP, LittleEndian(d + 6, 2) & 0x3fff,
                         LittleEndian(d + 8, 2) & 0x3fff);
        if (Starts(bytes, 12, "VP8L") && d[0] == 0x2f) {
            // Two 14-bit fields, each holding the size minus one: 0x4AC18F gives 399 and 299, so
            // 400 x 300.
            const uint32_t bits = LittleEndian(d + 1, 4);
            return Sized(Format::WebP, (bits & 0x3fff) + 1, ((bits >> 14) & 0x3fff) + 1);
        }
        if (Starts(bytes, 12, "VP8X"))
            return Sized(Format::WebP, uint64_t{LittleEndian(d + 4, 3)} + 1,
                         uint64_t{LittleEndian(d + 7, 3)} + 1);
        return {};
    }
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) {
        int width = 0;
        int height = 0;
        if (Jpeg::ReadSize(bytes, width, height)) return Sized(Format::Jpeg, width, height);
    }
    return {};
}

bool PictureSize::WithinLimit() const {
    // Multiplied in 64 bits, since 65536 x 65536 would not fit in an int. Exactly kMaxPixels, such
    // as 8192 x 8192, still passes.
    return format != Format::Unknown && width > 0 && height > 0 &&
           static_cast<int64_t>(width) * height <= kMaxPixels;
}

}  // namespace platform
