#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Routine.h"

class AdvMain2;
class AssetBundleManager;
class ContentsDatabase;
class MovieDatabase;
class EnvironmentData;
class Global;
class GlobalData;
class PlayingData;

namespace platform {
class World;
}

// The least start-up that runs a story from the command line: the records, the save files, the
// tables of the content folder, the story scene, the key assignment, and the story started at a
// label. When the content folder lists archives, the built-in sounds and movies and the
// archives are loaded first and the story starts when they are (a few frames later). The
// game's own start-up (logos, title, menus) replaces it.
class StoryBootstrap {
public:
    // The scenes it loads, in order.
    static constexpr const char* AdvMainSceneName = "adv_main";
    static constexpr const char* MenuSceneName = "SampleScene";
    // The template of the choice layer that the story scene holds.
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
    void RegisterRecords();
    static void RegisterScenes(platform::World& world);
    static void MakeEventSystem();
    static platform::Routine LoadAssetsThenStart(AssetBundleManager* manager, int32_t labelID);

    std::unique_ptr<Global> global;
    std::unique_ptr<ContentsDatabase> contentsDatabase;
    std::unique_ptr<MovieDatabase> movieDatabase;
    std::unique_ptr<EnvironmentData> environmentData;
    std::unique_ptr<GlobalData> globalData;
    std::unique_ptr<PlayingData> playingData;
};
