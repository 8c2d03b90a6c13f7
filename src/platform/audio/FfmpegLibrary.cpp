/*
 * Opens the FFmpeg libraries at run time and fills one shared table of function pointers. The
 * first Load does the work under call_once and later calls return the same result, without another
 * try. Table hands out the pointers without loading, so Load must have succeeded before a call
 * goes through them.
 */
#include "platform/audio/FfmpegLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <iterator>
#include <mutex>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Two steps, so that the argument is expanded first: a version macro defined as 59 gives "59", not
// the macro's name.
#define ADV_STRING2(x) #x
#define ADV_STRING(x) ADV_STRING2(x)

// The libraries of the FFmpeg the program was built against, by their major versions, in the
// order they depend on each other.
constexpr const char* kLibraries[] = {
    "libavutil.so." ADV_STRING(LIBAVUTIL_VERSION_MAJOR),
    "libswresample.so." ADV_STRING(LIBSWRESAMPLE_VERSION_MAJOR),
    "libswscale.so." ADV_STRING(LIBSWSCALE_VERSION_MAJOR),
    "libavcodec.so." ADV_STRING(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." ADV_STRING(LIBAVFORMAT_VERSION_MAJOR),
};

FfmpegLibrary gTable;
std::once_flag gOnce;
std::atomic<bool> gLoaded{false};
std::string gError;

void LoadOnce() {
    void* handles[std::size(kLibraries)] = {};
    for (size_t i = 0; i < std::size(kLibraries); ++i) {
        // Kept for the rest of the run: decoders may live until the program ends.
        handles[i] = dlopen(kLibraries[i], RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        if (!handles[i]) {
            gError = std::string("FFmpeg could not be loaded: ") + dlerror();
            return;
        }
    }
    // Searches the libraries in load order, so the table need not say which one holds a function.
    auto find = [&](const char* name) -> void* {
        for (void* h : handles) {
            if (void* p = dlsym(h, name)) return p;
        }
        return nullptr;
    };
    // A missing function does not end the loop; gError then names the last one missing, and
    // gLoaded stays false.
    bool all = true;
#define ADV_FFMPEG_RESOLVE(name)                                                \
    gTable.name = reinterpret_cast<decltype(gTable.name)>(find(#name));         \
    if (!gTable.name) {                                                         \
        all = false;                                                            \
        gError = "FFmpeg has no function " #name;                               \
    }
    ADV_FFMPEG_FUNCTIONS(ADV_FFMPEG_RESOLVE)
#undef ADV_FFMPEG_RESOLVE
    gLoaded = all;
}

}  // namespace

bool FfmpegLibrary::Load(std::string* error) {
    std::call_once(gOnce, [] {
        LoadOnce();
        if (!gLoaded) Log::Error(gError);
    });
    if (!gLoaded && error) *error = gError;
    return gLoaded;
}

// Reports the state without starting a load.
bool FfmpegLibrary::Loaded() { return gLoaded; }

const FfmpegLibrary& FfmpegLibrary::Table() { return gTable; }

}  // namespace platform
