// The episode selection: a cursor move over its ten episode buttons (the selection, the panel
// of the new button filled, the frame laid out and drawn offscreen), once every panel's pictures
// have been shown once. Reports the CPU time per move, the allocations per move and how many
// pictures the screen decoded (each once).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ContentsDatabase.h"
#include "content/GlobalData.h"
#include "content/startup/StoryState.h"
#include "engine/GameComponents.h"
#include "input/MyInput.h"
#include "menus/episodes/GameStartMenu.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/AssetPaths.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Graphics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "support/AllocationTally.h"
#include "support/OffscreenGl.h"

using namespace platform;

namespace {

using K = GameStartMenuButtonKind;

void BM_EpisodeButtonMove(benchmark::State& state) {
    OffscreenGl gl(state);
    if (!gl.Ok()) return;
    GameComponents::Register();
    Screen::SetSize(1280, 720);
    StoryState records;
    records.RegisterRecords({.readSaves = false, .loadTables = false});
    if (!records.contents.Load(AssetPaths::DataFolder() + "/contents.json")) {
        state.SkipWithError("the catalogue does not load");
        return;
    }
    // Every episode open, so that every button is shown and every panel has its pictures.
    for (Progress& p : GlobalData::Episode())
        p = {true, true, false};
    auto world = std::make_unique<World>();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    MyInput::Instance();
    auto* host = SceneObject::Create("MenuManager")->AddComponent<MenuManager>();
    host->templates[static_cast<size_t>(MenuManager::Slot::GameStart)] =
        Template::Load("GameStartMenu");
    MenuManager::ShowGameStartMenu(K::Episodes);
    auto* menu = host->CurrentMenu() ? host->CurrentMenu()->GetComponent<GameStartMenu>() : nullptr;
    if (!menu) {
        state.SkipWithError("the episode selection does not open");
        return;
    }
    world->StepFrames(20);
    std::vector<Selectable*> buttons;
    for (int v = 1; v <= 10; ++v)
        buttons.push_back(menu->Button(static_cast<K>(v)));
    // Each panel shown once: its pictures decoded, its glyphs met.
    for (int round = 0; round < 2; ++round) {
        for (Selectable* b : buttons) {
            b->Select();
            world->StepFrames(2);
        }
    }
    const size_t decoded = menu->CachedPictures();
    size_t i = 0;
    AllocationTally allocations;
    for (auto _ : state) {
        allocations.Count([&] {
            buttons[i]->Select();
            world->Step();
        });
        i = (i + 1) % buttons.size();
        OffscreenGl::FinishUntimed(state);
    }
    allocations.Report(state, "allocs_per_move");
    state.counters["pictures"] = static_cast<double>(menu->CachedPictures());
    if (menu->CachedPictures() != decoded) state.SkipWithError("a picture was decoded again");
    world.reset();
    StoryState::Reset();
}
BENCHMARK(BM_EpisodeButtonMove)->Unit(benchmark::kMicrosecond);

}  // namespace
