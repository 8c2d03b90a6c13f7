/*
 * Both functions can be called repeatedly: a static initialised on the first call registers the
 * component types once per process, and RegisterScenes makes sure of the types before it adds the
 * scenes.
 */
#include "content/startup/StartComponents.h"

#include "content/startup/EntryPoint.h"
#include "engine/GameComponents.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/World.h"

void StartComponents::Register() {
    static const bool registered = [] {
        GameComponents::Register();
        platform::ComponentRegistry::Register<EntryPoint>("EntryPoint");
        return true;
    }();
    (void)registered;
}

void StartComponents::RegisterScenes(platform::World& world) {
    Register();
    platform::SceneLoader::RegisterScenes(world);
}
