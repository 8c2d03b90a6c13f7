// A scene file: registered and loaded as the game loads its scenes, stepped one frame, unloaded.
// Unloading leaves only what the scene's components keep on purpose (the persistent scene).
#include <string>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

ADV_FUZZ_TARGET(scene) {
    const std::string path = fuzz::FuzzScratch::Write("fuzz_scene.json", data);
    platform::World world;
    FUZZ_CHECK(platform::SceneLoader::RegisterScene(world, path, "fuzz_scene"));
    if (world.Scenes().LoadAdditive("fuzz_scene")) {
        world.Step();
        world.Scenes().Unload("fuzz_scene");
        world.Step();
    }
    for (const platform::SceneObject* object : world.AllObjects())
        FUZZ_CHECK(object->GetScene() == world.Scenes().Persistent());
}
