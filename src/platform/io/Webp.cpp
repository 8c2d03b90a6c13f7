#include "platform/io/Webp.h"

#include <webp/decode.h>

#include <algorithm>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/io/LoadedLibrary.h"
#include "platform/io/PictureSize.h"

namespace platform {
namespace {

// The soname of the libwebp the program was built against, given by the build.
constexpr const char* kLibrary = ADV_LIBWEBP_SONAME;

struct Functions {
    decltype(&::WebPGetInfo) getInfo = nullptr;
    decltype(&::WebPDecodeRGBAInto) decodeRgbaInto = nullptr;
};

Functions gFunctions;
std::once_flag gOnce;
bool gLoaded = false;
std::string gError;

// The table, loaded on the first call from whichever thread decodes first; nullptr, with the
// reason logged once, when the library cannot be loaded.
const Functions* Library() {
    std::call_once(gOnce, [] {
        // Kept for the rest of the run.
        LoadedLibrary library(kLibrary, "libwebp");
        library.Resolve(gFunctions.getInfo, "WebPGetInfo");
        library.Resolve(gFunctions.decodeRgbaInto, "WebPDecodeRGBAInto");
        gLoaded = library.Complete();
        gError = library.Error();
        if (!gLoaded) Log::Error(gError);
    });
    return gLoaded ? &gFunctions : nullptr;
}

}  // namespace

bool Webp::Decode(std::span<const uint8_t> bytes, bool bottomUp, int& width, int& height,
                  std::vector<uint8_t>& rgba, std::string* error) {
    width = height = 0;
    rgba.clear();
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    const Functions* lib = Library();
    if (!lib) return fail(gError);
    int w = 0, h = 0;
    if (!lib->getInfo(bytes.data(), bytes.size(), &w, &h)) return fail("not a WebP file");
    if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > PictureSize::kMaxPixels) {
        return fail("picture size out of bounds");
    }
    const size_t stride = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> pixels(stride * static_cast<size_t>(h));
    if (!lib->decodeRgbaInto(bytes.data(), bytes.size(), pixels.data(), pixels.size(),
                             static_cast<int>(stride))) {
        return fail("damaged WebP file");
    }
    if (bottomUp) {
        for (int y = 0; y < h / 2; ++y) {
            std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(stride * y),
                             pixels.begin() + static_cast<ptrdiff_t>(stride * (y + 1)),
                             pixels.begin() + static_cast<ptrdiff_t>(stride * (h - 1 - y)));
        }
    }
    width = w;
    height = h;
    rgba = std::move(pixels);
    return true;
}

}  // namespace platform
