/*
 * Writes script, text table, character table and id lists into one folder, in that order. The
 * first failure ends the run with its reason in `error`, and files written before it stay on disk.
 */
#include "engine/script/compiler/CompiledScenario.h"

#include <system_error>

namespace Tellmark::Tools {

bool CompiledScenario::WriteTo(const std::filesystem::path& dir, std::string& error) const {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // An existing folder sets no error code, only a false return value, so just a real failure
    // ends here.
    if (ec) {
        error = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }
    auto write = [&](std::string_view name, const void* data, size_t size) {
        const auto path = dir / std::string(name);
        if (ContentFiles::WriteBytes(path, data, size)) return true;
        error = "cannot write " + path.string();
        return false;
    };
    if (!write(ContentFiles::ScriptFile, script.data(), script.size())) return false;
    if (!write(ContentFiles::TextFile, text.data(), text.size())) return false;
    if (!write(ContentFiles::CharTableFile, charTable.data(), charTable.size())) return false;
    for (const auto list : ContentFiles::AllIdLists) {
        const std::string joined = ContentFiles::JoinLines(List(list));
        if (!write(ContentFiles::FileName(list), joined.data(), joined.size())) return false;
    }
    return true;
}

}  // namespace Tellmark::Tools
