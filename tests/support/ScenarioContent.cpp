/*
 * Gives a story, as text or as a file, to a fresh compiler and writes the compiled result to a
 * folder.
 */
#include "support/ScenarioContent.h"

#include <gtest/gtest.h>

#include "engine/script/compiler/ScenarioCompiler.h"

namespace testsupport {
namespace {

// A failed ASSERT returns only from the function it stands in: the test is marked as failed, but
// its body goes on after the call.
void WriteCompiled(Tellmark::Tools::ScenarioCompiler& compiler, const std::string& folder) {
    auto compiled = compiler.Compile();
    ASSERT_TRUE(compiled.has_value());
    std::string error;
    ASSERT_TRUE(compiled->WriteTo(folder, error)) << error;
}

}  // namespace

void ScenarioContent::Compile(const std::string& folder, std::string_view source,
                              const std::string& name) {
    Tellmark::Tools::ScenarioCompiler compiler;
    compiler.AddSource(name, source);
    WriteCompiled(compiler, folder);
}

void ScenarioContent::CompileFile(const std::string& folder, const std::string& path) {
    Tellmark::Tools::ScenarioCompiler compiler;
    ASSERT_TRUE(compiler.AddSourceFile(path));
    WriteCompiled(compiler, folder);
}

}  // namespace testsupport
