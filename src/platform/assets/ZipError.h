#pragma once

#include <string>

namespace platform {

// The archive library reports a failed open by an error code; this is its message.
class ZipError {
public:
    static std::string Text(int code);
};

}  // namespace platform
