/*
 * Compiles a fixture script into the content folder and plays it through PlayerRun. Compile has to
 * come first, since both ways of playing pass that folder to the player. They also share the save
 * folder, so progress written by one run is there for the next run of the same test.
 */
#include "support/CompiledStoryRun.h"

#include <algorithm>

#include "support/ScenarioContent.h"

namespace testsupport {

void CompiledStoryRun::Compile(const std::string& scriptName) {
    ScenarioContent::CompileFile(content.Path(),
                                 std::string(ADV_TEST_FIXTURES) + "/scripts/" + scriptName);
}

PlayerRun CompiledStoryRun::Play(int frames, const std::string& input,
                                 const std::vector<std::string>& extra) const {
    std::vector<std::string> arguments{"--frames",     std::to_string(frames), "--content",
                                       content.Path(), "--save-dir",           saves.Path(),
                                       "--trace"};
    // Only `extra` is searched for "--start": with {"--start", "scene_00-03"} no default label is
    // added.
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    // The story itself, not the title before it: started at once at its first label.
    if (std::find(extra.begin(), extra.end(), "--start") == extra.end())
        arguments.insert(arguments.end(), {"--start", FirstLabel});
    return PlayerRun::Play(arguments, input);
}

PlayerRun CompiledStoryRun::PlayFromTitle(int frames, const std::string& input) const {
    // Leaving out --start is what keeps the logos and title in this run.
    return PlayerRun::Play({"--frames", std::to_string(frames), "--content", content.Path(),
                            "--save-dir", saves.Path(), "--trace"},
                           input);
}

}  // namespace testsupport
