#pragma once

namespace platform {
class World;
}

// The components of the start, story, menu and backlog scenes, registered for their data files,
// and the scene files registered with the world.
class StartComponents {
public:
    static void Register();
    // Registers every scene file with the world.
    static void RegisterScenes(platform::World& world);
};
