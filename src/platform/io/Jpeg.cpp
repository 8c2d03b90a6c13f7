#include "platform/io/Jpeg.h"

#include <turbojpeg.h>

#include <limits>
#include <mutex>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/io/LoadedLibrary.h"
#include "platform/io/PictureSize.h"

namespace platform {
namespace {

// TurboJPEG, loaded at the first JPEG rather than when the program starts (a story's first
// line shows no JPEG: they are save thumbnails and some pictures).
struct TurboJpeg {
    decltype(&::tjInitCompress) initCompress = nullptr;
    decltype(&::tjInitDecompress) initDecompress = nullptr;
    decltype(&::tjDestroy) destroy = nullptr;
    decltype(&::tjCompress2) compress2 = nullptr;
    decltype(&::tjFree) free = nullptr;
    decltype(&::tjDecompressHeader3) decompressHeader3 = nullptr;
    decltype(&::tjDecompress2) decompress2 = nullptr;
    decltype(&::tjGetErrorCode) getErrorCode = nullptr;
};

// The table, loaded on the first call from any thread; nullptr, with the reason logged once,
// when the library cannot be loaded (every JPEG then fails as a damaged one does).
const TurboJpeg* Library() {
    static TurboJpeg table;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] {
        // The soname of the TurboJPEG the program was built against, given by the build.
        // Kept for the rest of the run.
        LoadedLibrary library(ADV_TURBOJPEG_SONAME, "TurboJPEG");
        auto resolve = [&](auto& slot, const char* name) { library.Resolve(slot, name); };
        resolve(table.initCompress, "tjInitCompress");
        resolve(table.initDecompress, "tjInitDecompress");
        resolve(table.destroy, "tjDestroy");
        resolve(table.compress2, "tjCompress2");
        resolve(table.free, "tjFree");
        resolve(table.decompressHeader3, "tjDecompressHeader3");
        resolve(table.decompress2, "tjDecompress2");
        resolve(table.getErrorCode, "tjGetErrorCode");
        loaded = library.Complete();
        if (!loaded) Log::Error(library.Error());
    });
    return loaded ? &table : nullptr;
}

// One compressor and one decompressor per thread, made on first use and kept: creating them costs
// more than encoding a thumbnail.
class Handles {
public:
    ~Handles() {
        if (compressor_) Library()->destroy(compressor_);
        if (decompressor_) Library()->destroy(decompressor_);
    }
    // nullptr when it cannot be made (or the library is missing).
    tjhandle Compressor() {
        if (!compressor_ && Library()) compressor_ = Library()->initCompress();
        return compressor_;
    }
    tjhandle Decompressor() {
        if (!decompressor_ && Library()) decompressor_ = Library()->initDecompress();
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
    const TurboJpeg& tj = *Library();
    const int rc = tj.compress2(h, image.rgb.data(), image.width, image.width * 3, image.height,
                                TJPF_RGB, &buffer, &size, TJSAMP_420, quality, 0);
    if (rc == 0 && buffer) out.assign(reinterpret_cast<const char*>(buffer), size);
    if (buffer) tj.free(buffer);
    return rc == 0 && !out.empty();
}

bool Jpeg::ReadSize(std::span<const uint8_t> bytes, int& width, int& height) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<unsigned long>::max()) return false;
    tjhandle h = ThreadHandles().Decompressor();
    if (!h) return false;
    int subsampling = 0;
    int colorspace = 0;
    return Library()->decompressHeader3(h, bytes.data(), static_cast<unsigned long>(bytes.size()),
                                        &width, &height, &subsampling, &colorspace) == 0;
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
    const TurboJpeg& tj = *Library();
    if (tj.decompressHeader3(h, bytes.data(), static_cast<unsigned long>(bytes.size()), &w, &ht,
                             &subsampling, &colorspace) != 0) {
        return false;
    }
    if (w <= 0 || ht <= 0 || static_cast<long long>(w) * ht > kMaxPixels) return false;
    std::vector<uint8_t> out(static_cast<size_t>(w) * ht * channels);
    if (tj.decompress2(h, bytes.data(), static_cast<unsigned long>(bytes.size()), out.data(), w,
                       w * channels, ht, format, flags) != 0) {
        // A truncated file decodes with a warning; only a hard error is a failure.
        if (tj.getErrorCode(h) != TJERR_WARNING) return false;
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
