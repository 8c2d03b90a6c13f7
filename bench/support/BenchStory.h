#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "BenchFolder.h"
#include "content/startup/StoryState.h"
#include "engine/GameComponents.h"
#include "engine/script/compiler/ScenarioCompiler.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/AssetPaths.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Graphics.h"

// A story benchmark's world: its source compiled into a content folder of its own (saves beside
// it), the input attached, the story-wide state set up without reading saves or tables, and the
// menu host. A story that cannot be set up throws.
class BenchStory {
public:
    // `scenes`: the data folder's scenes loaded into the world, drawn by the renderer without a
    // device; none leaves the world to the benchmark.
    BenchStory(const std::string& source, std::initializer_list<const char*> scenes) {
        Tellmark::Tools::ScenarioCompiler compiler;
        compiler.AddSource("bench.sks", source);
        auto compiled = compiler.Compile();
        std::string error;
        if (!compiled || !compiled->WriteTo(dir / "content", error)) {
            throw std::runtime_error("bench story does not compile " + error);
        }
        platform::StorageFolders::SetContentPath(dir / "content");
        platform::StorageFolders::SetSaveRoot(dir / "saves");
        platform::Input::Reset();
        platform::Input::Attach(world);
        state.SetUp({.readSaves = false, .loadTables = false});
        platform::SceneObject::Create("MenuManager")->AddComponent<MenuManager>();
        if (scenes.size() == 0) return;
        platform::Graphics::UseNullDevice();
        GameComponents::Register();
        for (const char* scene : scenes) {
            if (!platform::SceneLoader::RegisterScene(
                    world, platform::AssetPaths::Scenes() + "/" + scene + ".json") ||
                !world.Scenes().LoadAdditive(scene)) {
                throw std::runtime_error(std::string("the scene ") + scene + " does not load");
            }
        }
    }

    BenchFolder dir;
    // Put back after the world has gone.
    StoryState state;
    platform::World world;
};
