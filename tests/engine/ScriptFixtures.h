#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/compiler/CompiledScenario.h"
#include "engine/script/compiler/ScenarioCompiler.h"

// Small scenario files for the script tests: containers around raw bytes, compiled sources and
// their listings.
class ScriptFixtures {
public:
    using Bytes = std::vector<uint8_t>;

    static Bytes ScriptFile(const std::vector<Bytes>& entries, int32_t version = 1,
                            int32_t minutes = 0);
    static Bytes TextFile(const std::vector<Bytes>& entries);

    // Compiles a source; a source with errors throws them, so the test fails saying why.
    static Tellmark::Tools::CompiledScenario Compile(std::string_view source);
    // The errors of a source that must not compile, one "file:line: message" per element.
    static std::vector<std::string> Errors(std::string_view source);

    // The opcode lines that the player's reader decodes from a raw body (offsets dropped).
    static std::vector<std::string> DecodeBody(const Bytes& body);
    // The full listing of a compiled scenario, with names and texts.
    static std::string Dump(const Tellmark::Tools::CompiledScenario& scenario);
};
