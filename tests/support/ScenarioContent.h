#pragma once

#include <string>
#include <string_view>

namespace testsupport {

// Stories compiled for a test into a content folder of its own, as the build compiles the
// real one. A story that does not compile, or cannot be written, fails the test.
class ScenarioContent {
public:
    // `source`, read as the scenario file `name`.
    static void Compile(const std::string& folder, std::string_view source,
                        const std::string& name = "story.sks");
    // The scenario file at `path`.
    static void CompileFile(const std::string& folder, const std::string& path);
};

}  // namespace testsupport
