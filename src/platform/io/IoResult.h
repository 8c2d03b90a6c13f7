#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// Outcome of a file operation: success, or a failure with a message that names the path and the
// system's reason, for the caller to log or show.
struct IoResult {
    bool ok = true;
    std::string error;

    static IoResult Ok() { return {}; }
    static IoResult Fail(std::string message) { return {false, std::move(message)}; }
    // A failed system call: "<what> <path>: <the system's reason for errno>".
    static IoResult SystemFailure(std::string_view what, std::string_view path, int error) {
        std::string message(what);
        message += ' ';
        message += path;
        message += ": ";
        message += std::strerror(error);
        return Fail(std::move(message));
    }
    explicit operator bool() const { return ok; }
};

}  // namespace platform
