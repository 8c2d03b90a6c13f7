#pragma once

#include <memory>
#include <string>

#include "BenchFolder.h"
#include "engine/GameComponents.h"
#include "input/MyInput.h"
#include "input/MyInputModule.h"
#include "platform/assets/AssetPaths.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Graphics.h"
#include "platform/ui/EventSystem.h"

// The world of a benchmark of one menu screen on the null device: saves in a folder of their
// own, the source tree's data, a 1280x720 screen and the game's components. The benchmark sets
// up the records its screen reads, then adds the player's input.
class BenchMenuScreen {
public:
    BenchMenuScreen() {
        platform::Graphics::UseNullDevice();
        platform::StorageFolders::SetSaveRoot(saves.Path());
        platform::AssetPaths::SetDataFolder(std::string(ADV_SOURCE_DIR) + "/data");
        platform::Screen::SetSize(1280, 720);
        GameComponents::Register();
        world = std::make_unique<platform::World>();
    }

    // The input contexts and the event system with the game's input module.
    void AddInput() {
        MyInput::Instance();
        platform::SceneObject* events = platform::SceneObject::Create("EventSystem");
        events->AddComponent<platform::EventSystem>();
        events->AddComponent<MyInputModule>();
    }

    BenchFolder saves;
    std::unique_ptr<platform::World> world;
};
