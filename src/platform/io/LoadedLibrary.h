#pragma once

#include <string>

namespace platform {

// A shared library opened when first needed rather than before the program starts, kept for the
// rest of the run, with its functions looked up into typed slots. The first thing missing (the
// library or a function) is kept as the reason, for the caller to log or hand on.
class LoadedLibrary {
public:
    // `what` names the library in the reasons ("libzip").
    LoadedLibrary(const char* soname, const char* what);

    bool Opened() const { return handle_ != nullptr; }
    // Opened, and every function resolved so far was found.
    bool Complete() const { return handle_ && error_.empty(); }
    const std::string& Error() const { return error_; }

    template <typename Function>
    void Resolve(Function& slot, const char* name) {
        slot = reinterpret_cast<Function>(Symbol(name));
    }

private:
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    std::string what_;
    std::string error_;
};

}  // namespace platform
