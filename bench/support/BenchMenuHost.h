#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "BenchScreen.h"
#include "OffscreenGl.h"
#include "content/startup/StoryState.h"
#include "engine/GameComponents.h"
#include "menus/host/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"

// The menu host of a menu benchmark on a 1280x720 screen: the story's records registered (no
// save read), a world, the menu camera drawing into a render target and the host that shows the
// menus. The benchmark gives the host the templates it shows, then steps the first frame.
class BenchMenuHost {
    // First, so that the context is the last to go.
    std::optional<OffscreenGl> gl_;
    StoryState records_;

public:
    // With `gl`, drawn with OpenGL ES in a hidden window, otherwise on the null device. False
    // (the benchmark skipped) when the machine has no such context.
    bool Open(benchmark::State& state, bool gl) {
        if (!OffscreenGl::UseIf(gl, gl_, state)) return false;
        GameComponents::Register();
        platform::Screen::SetSize(1280, 720);
        records_.RegisterRecords({.readSaves = false, .loadTables = false});
        world = std::make_unique<platform::World>();
        screen = platform::RenderTarget::Create(1280, 720);
        platform::Camera* camera = BenchScreen::CreateCamera("MenuCamera", screen);
        host = platform::SceneObject::Create("MenuManager")->AddComponent<MenuManager>();
        host->eventCamera = camera;
        return true;
    }
    // The story-wide state is put back after the world has gone.
    ~BenchMenuHost() {
        world.reset();
        StoryState::Reset();
    }

    std::unique_ptr<platform::World> world;
    MenuManager* host = nullptr;
    std::shared_ptr<platform::RenderTarget> screen;
};
