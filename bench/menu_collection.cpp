// The memorabilia, glossary and music room screens on the null backend: opening the memorabilia
// grid (60 entries) and the glossary (71 entries), each made from its template over the shipped
// catalogue with one frame of layout, and one frame of the music room's spectrum bars, with the
// heap allocations each makes. The entries' pictures come from the demo content's atlas in the
// build's data folder, as in the program. The atlas goes when the screen does, so each opening
// reads it again; on the null device its picture is decoded then, at once (a drawing device
// decodes it on the worker beside the opening), and the memorabilia opening includes that.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "content/ContentsDatabase.h"
#include "content/EnvironmentData.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "engine/GameComponents.h"
#include "input/MyInput.h"
#include "input/MyInputModule.h"
#include "menus/collection/ArchiveMenu.h"
#include "menus/collection/Memorabilia.h"
#include "menus/collection/MusicSoundSpectrum.h"
#include "platform/assets/AssetPaths.h"
#include "platform/assets/FileResourceResolver.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Graphics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/AllocationTally.h"
#include "support/BenchMenuScreen.h"

using namespace platform;

namespace {

struct Screen1 : BenchMenuScreen {
    Screen1() {
        const std::string built = std::string(ADV_BUILD_DIR) + "/data";
        if (File::Exists(built + "/atlases/collection.json")) {
            pictures = std::make_shared<FileResourceResolver>(built);
            Resources::PushResolver(pictures);
        } else {
            std::fprintf(stderr, "no demo content in %s: the entries have no pictures\n",
                         built.c_str());
        }
    }
    ~Screen1() {
        if (pictures) Resources::RemoveResolver(pictures);
    }
    Global global;
    EnvironmentData env;
    GlobalData glb;
    ContentsDatabase contents;
    std::shared_ptr<FileResourceResolver> pictures;
};

std::unique_ptr<Screen1> Build() {
    auto s = std::make_unique<Screen1>();
    s->global.Init();
    s->env.Init();
    s->glb.Init();
    s->contents.Init();
    s->contents.Load(File::Combine(AssetPaths::DataFolder(), "contents.json"));
    // Half of everything open, so both kinds of entry are made.
    for (size_t i = 0; i < s->glb.memorabilia.size(); i += 2)
        s->glb.memorabilia[i].isOpen = true;
    for (size_t i = 0; i < s->glb.archive.size(); i += 2)
        s->glb.archive[i].isOpen = true;
    World::ConstructionScope scope(*s->world);
    s->AddInput();
    s->world->StepFrames(2);
    return s;
}

size_t Entries(const Memorabilia* m) {
    return m ? m->ImageButtons().size() : 0;
}
size_t Entries(const ArchiveMenu* m) {
    return m ? m->ArchiveButtons().size() : 0;
}

template <class T>
void Opening(benchmark::State& state) {
    auto s = Build();
    // No construction scope here: the screen wakes (and builds its entries) as it is made.
    // The template files are read and parsed once, as the program does on its first opening.
    const Template menu = Template::Load(T::TemplateName);
    SceneObject::Destroy(menu.Instantiate(nullptr));
    s->world->StepFrames(2);
    AllocationTally allocations;
    for (auto _ : state) {
        SceneObject* shown = nullptr;
        allocations.Count([&] {
            shown = menu.Instantiate(nullptr);
            s->world->Step();
        });
        state.PauseTiming();
        SceneObject::Destroy(shown);
        s->world->Step();
        state.ResumeTiming();
    }
    allocations.Report(state, "allocs_per_open");
    // The entries one opening makes (a check that the screen was really built).
    SceneObject* check = menu.Instantiate(nullptr);
    state.counters["entries"] = static_cast<double>(Entries(check->GetComponent<T>()));
    SceneObject::Destroy(check);
}

void BM_MemorabiliaOpen(benchmark::State& state) {
    Opening<Memorabilia>(state);
}
BENCHMARK(BM_MemorabiliaOpen)->Unit(benchmark::kMillisecond);

void BM_GlossaryOpen(benchmark::State& state) {
    Opening<ArchiveMenu>(state);
}
BENCHMARK(BM_GlossaryOpen)->Unit(benchmark::kMillisecond);

void BM_SpectrumFrame(benchmark::State& state) {
    auto s = Build();
    World::ConstructionScope scope(*s->world);
    SceneObject* bars = SceneObject::Create("Bars");
    for (int j = 0; j < 7; ++j)
        SceneObject::Create("Bar", bars)->AddComponent<RectTransform>()->SetSizeDelta({20, 1});
    SceneObject* owner = SceneObject::Create("Spectrum");
    auto* source = owner->AddComponent<AudioSource>();
    auto* spectrum = owner->AddComponent<MusicSoundSpectrum>();
    spectrum->audioSource = source;
    spectrum->parent = bars;
    s->world->StepFrames(2);
    AllocationTally allocations;
    for (auto _ : state) {
        // What the component does each frame: the read-out, then the bars.
        allocations.Count([&] {
            source->GetSpectrumData(spectrum->samples, 0, FftWindow::Hanning);
            spectrum->Apply();
        });
    }
    allocations.Report(state, "allocs_per_frame");
    benchmark::DoNotOptimize(spectrum->average[1]);
}
BENCHMARK(BM_SpectrumFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
