#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/script/compiler/ContentFiles.h"

namespace Tellmark::Tools {

// Everything a scenario compiles into: the script, the text table with the character table it
// was written with, and the id lists.
struct CompiledScenario {
    std::vector<uint8_t> script;
    std::vector<uint8_t> text;
    std::string charTable;
    std::array<std::vector<std::string>, ContentFiles::IdListCount> lists;
    // The texts as written, text id i + 1 at index i.
    std::vector<std::string> texts;
    int64_t opcodeCount = 0;

    const std::vector<std::string>& List(ContentFiles::IdList list) const {
        return lists[static_cast<size_t>(list)];
    }

    // Writes every file into `dir`, which is created when missing. On failure returns false and
    // says why in `error`.
    bool WriteTo(const std::filesystem::path& dir, std::string& error) const;
};

}  // namespace Tellmark::Tools
