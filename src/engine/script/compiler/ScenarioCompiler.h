#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/compiler/CompiledScenario.h"

namespace Tellmark::Tools {

// Compiles scenario sources (one command per line; tools/skc/README.md describes the language)
// into the script, the text table and the id lists. Sources are added in story order; labels,
// texts and names are numbered in the order they first appear.
class ScenarioCompiler {
public:
    struct Options {
        int32_t version = 1;
        // Minutes after 2018-01-01 00:00 UTC written as the creation time of both files.
        int32_t creationMinutes = 0;
        // A character table to keep (UTF-8); characters it lacks are added after it.
        std::string baseCharTable;
    };
    struct Error {
        std::string file;
        int line = 0;
        std::string message;
        // "file:line: message"
        std::string ToString() const;
    };

    ScenarioCompiler();
    explicit ScenarioCompiler(Options options);
    ~ScenarioCompiler();
    ScenarioCompiler(const ScenarioCompiler&) = delete;
    ScenarioCompiler& operator=(const ScenarioCompiler&) = delete;

    void AddSource(const std::string& fileName, std::string_view text);
    // False (with an error) when the file cannot be read.
    bool AddSourceFile(const std::filesystem::path& path);

    // Nothing when any source had an error; Errors() then tells what and where.
    std::optional<CompiledScenario> Compile();
    const std::vector<Error>& Errors() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace Tellmark::Tools
