#include "platform/io/LoadedLibrary.h"

#include <dlfcn.h>

namespace platform {

LoadedLibrary::LoadedLibrary(const char* soname, const char* what) : what_(what) {
    // RTLD_NODELETE: what was handed out from it stays valid after this object is gone.
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle_) error_ = what_ + " could not be loaded: " + dlerror();
}

void* LoadedLibrary::Symbol(const char* name) {
    if (!handle_) return nullptr;
    void* symbol = dlsym(handle_, name);
    if (!symbol && error_.empty()) error_ = what_ + " has no function " + name;
    return symbol;
}

}  // namespace platform
