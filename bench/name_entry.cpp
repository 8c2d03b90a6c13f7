// The name entry's costs when it opens and turns a page: building InputNameData (all 49 pages
// from the built-in table), and building the largest page, 451 cells made from the cell template,
// given their navigation and laid out (the renderer without a device).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "content/Global.h"
#include "content/startup/StoryState.h"
#include "engine/GameComponents.h"
#include "nameentry/InputNameData.h"
#include "nameentry/InputNameMenu.h"
#include "platform/assets/AssetPaths.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Graphics.h"
#include "support/BenchFolder.h"

namespace {

void BM_BuildInputNameData(benchmark::State& state) {
    for (auto _ : state) {
        InputNameData data;
        benchmark::DoNotOptimize(data.word[48].data());
    }
}
BENCHMARK(BM_BuildInputNameData)->Unit(benchmark::kMicrosecond);

// The screen from its scene file, open on the kana index.
class NameScreen {
public:
    NameScreen() {
        platform::StorageFolders::SetSaveRoot(dir / "saves");
        platform::Screen::SetSize(1280, 720);
        platform::Input::Reset();
        platform::Input::Attach(world);
        state.RegisterRecords({.readSaves = false, .loadTables = false});
        platform::Graphics::UseNullDevice();
        GameComponents::Register();
        if (!platform::SceneLoader::RegisterScene(
                world, platform::AssetPaths::Scenes() + "/InputNameScene.json") ||
            !world.Scenes().LoadAdditive(IInputNameMenu::SceneName)) {
            throw std::runtime_error("the name entry scene does not load");
        }
        world.StepFrames(3);
        menu = dynamic_cast<InputNameMenu*>(Global::InputNameMenu());
        if (!menu) throw std::runtime_error("no name entry");
    }
    BenchFolder dir;
    StoryState state;
    platform::World world;
    InputNameMenu* menu = nullptr;
};

void BM_BuildPage14(benchmark::State& state) {
    NameScreen screen;
    for (auto _ : state) {
        screen.menu->ShowInputNameData(14);
        benchmark::DoNotOptimize(screen.menu->InputButtons().data());
        // The cells of the page before go at the end of a frame, outside the timing.
        state.PauseTiming();
        screen.world.Step();
        state.ResumeTiming();
    }
    if (screen.menu->InputButtons().size() != 451) state.SkipWithError("page 14 is not 451 cells");
}
BENCHMARK(BM_BuildPage14)->Unit(benchmark::kMillisecond);

}  // namespace
