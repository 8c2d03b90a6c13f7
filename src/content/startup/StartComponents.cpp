#include "content/startup/StartComponents.h"

#include "content/startup/EntryPoint.h"
#include "engine/GameComponents.h"
#include "nameentry/InputNameMenu.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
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
    platform::SceneManager& scenes = world.Scenes();
    if (!scenes.IsRegistered(InputNameMenu::SceneName)) {
        scenes.Register(InputNameMenu::SceneName, [](platform::Scene&) {
            platform::SceneObject::Create("InputNameMenu")->AddComponent<InputNameMenu>();
        });
    }
}
