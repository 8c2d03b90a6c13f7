#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PlayerRun.h"
#include "support/TempFolder.h"

namespace testsupport {

// Whole-program runs of a scenario from tests/fixtures/scripts, compiled into a temporary content
// folder, with saves going to another one.
class CompiledStoryRun : public ::testing::Test {
protected:
    // Compiles the scenario source of that name; a failure fails the test.
    void Compile(const std::string& scriptName);
    // The label every fixture scenario begins with.
    static constexpr const char* FirstLabel = "scene_00-01";
    // Plays the compiled story headless for `frames` frames with --trace, the input script and
    // any further arguments. The story starts at once at its first label unless the arguments
    // name another (--start).
    PlayerRun Play(int frames, const std::string& input,
                   const std::vector<std::string>& extra = {}) const;
    // The same as a player starts it: logos and title first.
    PlayerRun PlayFromTitle(int frames, const std::string& input) const;

    TempFolder content;
    TempFolder saves;
};

}  // namespace testsupport
