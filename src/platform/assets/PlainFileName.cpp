/*
 * Checks that a name is a single path part before joining it to a folder.
 */
#include "platform/assets/PlainFileName.h"

#include "platform/core/Log.h"
#include "platform/io/File.h"

namespace platform {

bool PlainFileName::IsPlain(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is needed to keep the NUL in the set; a view made from the literal alone would
    // end before it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string PlainFileName::Join(std::string_view folder, std::string_view name,
                                std::string_view what) {
    if (!IsPlain(name)) {
        Log::Error("Refused the " + std::string(what) + " name \"" + std::string(name) +
                   "\": only a plain file name is allowed");
        return {};
    }
    return File::Combine(folder, name);
}

}  // namespace platform
