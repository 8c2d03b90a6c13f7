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

bool Jpeg::Decode(std::span<const uint8_t> bytes, RgbImage& out) {
    out = RgbImage();
    if (bytes.empty() || bytes.size() > std::numeric_limits<unsigned long>::max()) return false;
    tjhandle h = ThreadHandles().Decompressor();
    if (!h) return false;
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(h, bytes.data(), static_cast<unsigned long>(bytes.size()), &width,
                            &height, &subsampling, &colorspace) != 0) {
        return false;
    }
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels) {
        return false;
    }
    RgbImage image(width, height);
    if (tjDecompress2(h, bytes.data(), static_cast<unsigned long>(bytes.size()), image.rgb.data(),
                      width, width * 3, height, TJPF_RGB, 0) != 0) {
        // A truncated file decodes with a warning; only a hard error is a failure.
        if (tjGetErrorCode(h) != TJERR_WARNING) return false;
    }
    out = std::move(image);
    return true;
}

}  // namespace platform
