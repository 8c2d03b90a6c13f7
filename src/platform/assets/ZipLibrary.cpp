#include "platform/assets/ZipLibrary.h"

#include <atomic>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/io/LoadedLibrary.h"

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
    LoadedLibrary library(kLibrary, "libzip");
#define ADV_ZIP_RESOLVE(name) library.Resolve(gTable.name, #name);
    ADV_ZIP_FUNCTIONS(ADV_ZIP_RESOLVE)
#undef ADV_ZIP_RESOLVE
    gError = library.Error();
    gLoaded = library.Complete();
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
