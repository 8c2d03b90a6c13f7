#include "platform/assets/ZipLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

#include "platform/core/Log.h"

namespace platform {
namespace {

// The soname of the libzip the program was built against, given by the build.
constexpr const char* kLibrary = ADV_LIBZIP_SONAME;

ZipLibrary gTable;
std::once_flag gOnce;
std::atomic<bool> gLoaded{false};
std::string gError;

void LoadOnce() {
    // Kept for the rest of the run: archives stay open until the program ends.
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        gError = std::string("libzip could not be loaded: ") + dlerror();
        return;
    }
    bool all = true;
#define ADV_ZIP_RESOLVE(name)                                                    \
    gTable.name = reinterpret_cast<decltype(gTable.name)>(dlsym(handle, #name)); \
    if (!gTable.name) {                                                          \
        all = false;                                                             \
        gError = "libzip has no function " #name;                                \
    }
    ADV_ZIP_FUNCTIONS(ADV_ZIP_RESOLVE)
#undef ADV_ZIP_RESOLVE
    gLoaded = all;
}

}  // namespace

bool ZipLibrary::Load(std::string* error) {
    std::call_once(gOnce, [] {
        LoadOnce();
        if (!gLoaded) Log::Error(gError);
    });
    if (!gLoaded && error) *error = gError;
    return gLoaded;
}

const ZipLibrary& ZipLibrary::Table() {
    return gTable;
}

}  // namespace platform
