#pragma once

#include <string>
#include <string_view>

namespace platform {

// Names that come from data (archive lists, id lists) and are joined to a folder must stay inside
// it: only a plain file name is accepted, never a path.
class PlainFileName {
public:
    // Not empty, not "." or "..", and without "/", "\" or a NUL character (so never absolute).
    static bool IsPlain(std::string_view name);
    // folder + "/" + name; empty, with an error in the log naming what the name was for, when
    // the name is not plain.
    static std::string Join(std::string_view folder, std::string_view name, std::string_view what);
};

}  // namespace platform
