#include "platform/io/Jpeg.h"

#include <turbojpeg.h>

#include <limits>
#include <utility>

#include "platform/io/PictureSize.h"

namespace platform {
namespace {

// One compressor and one decompressor per thread, made on first use and kept: creating them costs
// more than encoding a thumbnail.
class Handles {
public:
    ~Handles() {
        if (compressor_) tjDestroy(compressor_);
        if (decompressor_) tjDestroy(decompressor_);
    }
    tjhandle Compressor() {
        if (!compressor_) compressor_ = tjInitCompress();
        return compressor_;
    }
    tjhandle Decompressor() {
        if (!decompressor_) decompressor_ = tjInitDecompress();
        return decompressor_;
    }

private:
    tjhandle compressor_ = nullptr;
    tjhandle decompressor_ = nullptr;
};

Handles& ThreadHandles() {
    thread_local Handles handles;
    return handles;
}

// Pictures beyond this are refused rather than allocated (a damaged header can claim anything).
constexpr long long kMaxPixels = PictureSize::kMaxPixels;

}  // namespace

bool Jpeg::Encode(const RgbImage& image, int quality, std::string& out) {
    out.clear();
    if (image.Empty() || image.rgb.size() < static_cast<size_t>(image.width) * image.height * 3) {
        return false;
    }
    tjhandle h = ThreadHandles().Compressor();
    if (!h) return false;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(h, image.rgb.data(), image.width, image.width * 3, image.height,
                               TJPF_RGB, &buffer, &size, TJSAMP_420, quality, 0);
    if (rc == 0 && buffer) out.assign(reinterpret_cast<const char*>(buffer), size);
    if (buffer) tjFree(buffer);
    return rc == 0 && !out.empty();
}

bool Jpeg::ReadSize(std::span<const uint8_t> bytes, int& width, int& height) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<unsigned long>::max()) return false;
    tjhandle h = ThreadHandles().Decompressor();
    if (!h) return false;
    int subsampling = 0;
    int colorspace = 0;
    return tjDecompressHeader3(h, bytes.data(), static_cast<unsigned long>(bytes.size()), &width,
                               &height, &subsampling, &colorspace) == 0;
}

namespace {

// Decodes into pixels of the given format and bytes per pixel; false when the bytes are not a
// JPEG the decoder accepts.
bool DecodeAs(std::span<const uint8_t> bytes, int format, int channels, int flags, int& width,
              int& height, std::vector<uint8_t>& pixels) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<unsigned long>::max()) return false;
    tjhandle h = ThreadHandles().Decompressor();
    if (!h) return false;
    int w = 0;
    int ht = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(h, bytes.data(), static_cast<unsigned long>(bytes.size()), &w, &ht,
                            &subsampling, &colorspace) != 0) {
        return false;
    }
    if (w <= 0 || ht <= 0 || static_cast<long long>(w) * ht > kMaxPixels) return false;
    std::vector<uint8_t> out(static_cast<size_t>(w) * ht * channels);
    if (tjDecompress2(h, bytes.data(), static_cast<unsigned long>(bytes.size()), out.data(), w,
                      w * channels, ht, format, flags) != 0) {
        // A truncated file decodes with a warning; only a hard error is a failure.
        if (tjGetErrorCode(h) != TJERR_WARNING) return false;
    }
    width = w;
    height = ht;
    pixels = std::move(out);
    return true;
}

}  // namespace

bool Jpeg::Decode(std::span<const uint8_t> bytes, RgbImage& out) {
    out = RgbImage();
    RgbImage image;
    if (!DecodeAs(bytes, TJPF_RGB, 3, 0, image.width, image.height, image.rgb)) return false;
    out = std::move(image);
    return true;
}

bool Jpeg::DecodeRgba(std::span<const uint8_t> bytes, bool bottomUp, int& width, int& height,
                      std::vector<uint8_t>& rgba) {
    width = height = 0;
    rgba.clear();
    return DecodeAs(bytes, TJPF_RGBA, 4, bottomUp ? TJFLAG_BOTTOMUP : 0, width, height, rgba);
}

}  // namespace platform
