#pragma once

#include <string>
#include <utility>

namespace platform {

// Outcome of a file operation: success, or a failure with a message that names the path and the
// system's reason, for the caller to log or show.
struct IoResult {
    bool ok = true;
    std::string error;

    static IoResult Ok() { return {}; }
    static IoResult Fail(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace platform
