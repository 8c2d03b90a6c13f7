#pragma once

#include <memory>
#include <string>

class AdvMain2;
class StoryState;

namespace platform {
class World;
}

// The least start-up that runs a story from the command line: the records, the save files, the
// tables of the content folder, the story scene, the key assignment, and the story started at a
// label. The game's own start-up (logos, title, menus) replaces it.
class StoryBootstrap {
public:
    // The scenes it loads, in order.
    static constexpr const char* AdvMainSceneName = "adv_main";
    static constexpr const char* MenuSceneName = "SampleScene";
    // The template of the on-screen error text (data/templates).
    static constexpr const char* ErrorTextTemplate = "ErrorText";
    // The label of a new game.
    static constexpr int StartSceneID = 1;

    StoryBootstrap();
    ~StoryBootstrap();
    StoryBootstrap(const StoryBootstrap&) = delete;
    StoryBootstrap& operator=(const StoryBootstrap&) = delete;

    // Brings the story up in the world and starts it at the named label (the new game's label
    // when empty). False, with the reason in error, when the story scene cannot be made or the
    // label is not in the label list.
    bool Start(platform::World& world, const std::string& startLabel, std::string& error);

    AdvMain2* Adv() const;

private:
    static void RegisterScenes(platform::World& world);
    static void MakeEventSystem();
    static void MakeErrorText(platform::World& world);

    // The records and the rest of the story-wide state, put back when the bootstrap goes.
    std::unique_ptr<StoryState> state;
};
