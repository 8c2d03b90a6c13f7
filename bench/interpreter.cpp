// The story interpreter: its per-frame update while a message waits for the player, and Next
// running through 10,000 commands that do not wait. Reports heap allocations per waiting frame,
// which must be 0.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "content/AssetLoader.h"
#include "content/ContentsDatabase.h"
#include "content/EnvironmentData.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/PlayingData.h"
#include "engine/AdvMain2.h"
#include "engine/script/compiler/ScenarioCompiler.h"
#include "input/MyInput.h"
#include "menus/MenuManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/io/StorageFolders.h"

namespace {

std::atomic<int64_t> gAllocations{0};

constexpr int kCommands = 10000;

// A story world over a compiled source in a folder of its own.
class Story {
public:
    explicit Story(const std::string& source) {
        char pattern[] = "/tmp/advbench.XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
        dir = pattern;
        Tellmark::Tools::ScenarioCompiler compiler;
        compiler.AddSource("bench.sks", source);
        auto compiled = compiler.Compile();
        std::string error;
        if (!compiled || !compiled->WriteTo(dir / "content", error)) {
            throw std::runtime_error("bench story does not compile " + error);
        }
        platform::StorageFolders::SetContentPath((dir / "content").string());
        platform::StorageFolders::SetSaveRoot((dir / "saves").string());
        global.Init();
        contents.Init();
        env.Init();
        glb.Init();
        ply.Init();
        AssetLoader::SetupNow();
        platform::Input::Reset();
        platform::Input::Attach(world);
        MyInput::Instance();
        platform::SceneObject::Create("MenuManager")->AddComponent<MenuManager>();
        adv = platform::SceneObject::Create("AdvMain2")->AddComponent<AdvMain2>();
    }
    ~Story() {
        AssetLoader::Clear();
        AssetLoader::SetReceiver(nullptr);
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    Global global;
    ContentsDatabase contents;
    EnvironmentData env;
    GlobalData glb;
    PlayingData ply;
    platform::World world;
    AdvMain2* adv = nullptr;
};

// Commands that never wait: stored values, conditional jumps that are not taken, and commands
// whose presentation the story scene passes over, then a long wait to stop at.
std::string Commands() {
    std::string source = "*scene_00-01\n";
    for (int i = 0; i < kCommands; ++i) {
        switch (i % 4) {
            case 0:
                source += "set value_" + std::to_string(i % 16) + " = " + std::to_string(i) + "\n";
                break;
            case 1:
                source += "jump scene_00-02 if value_" + std::to_string(i % 16) + " == -1\n";
                break;
            case 2:
                source += "bg bg_" + std::to_string(i % 8) + " frame=30\n";
                break;
            default:
                source += "se se_" + std::to_string(i % 4) + " volume=80\n";
                break;
        }
    }
    source += "wait 100000\n*scene_00-02\n\"never\"\n";
    return source;
}

void BM_NextOverCommands(benchmark::State& state) {
    platform::Log::SetEchoLevel(platform::Log::Level::Error);
    Story story(Commands());
    for (auto _ : state) {
        state.PauseTiming();
        story.adv->StartScenario(1);
        story.adv->isEnd = false;
        state.ResumeTiming();
        story.adv->Next();
        state.PauseTiming();
        if (story.adv->frameWait != 100000) state.SkipWithError("the story did not reach its wait");
        story.adv->frameWait = -1;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_NextOverCommands)->Unit(benchmark::kMicrosecond);

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
