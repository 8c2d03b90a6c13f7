// A scene file: registered and loaded as the game loads its scenes, stepped one frame, unloaded.
#include <string>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

ADV_FUZZ_TARGET(scene) {
    const std::string path = fuzz::FuzzScratch::Write("fuzz_scene.json", data);
    platform::World world;
    const size_t before = world.ObjectCount();
    FUZZ_CHECK(platform::SceneLoader::RegisterScene(world, path, "fuzz_scene"));
    if (world.Scenes().LoadAdditive("fuzz_scene")) {
        world.Step();
        world.Scenes().Unload("fuzz_scene");
        world.Step();
    }
    FUZZ_CHECK(world.ObjectCount() == before);
}
