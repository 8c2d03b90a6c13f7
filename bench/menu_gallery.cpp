// The gallery over the demo content's archives, with all 144 stills and 33 movies open: opening
// it from the menu host to its first drawn frame (the PHOTO page with every thumbnail, the MOVIE
// page made behind it), and a change of the photo page's sort tab (its two frames). The opening
// is measured warm (the thumbnails decoded before and still in memory, as after an earlier visit
// whose pictures are still held) and cold (every thumbnail read from the archive and decoded
// again).
//
// Each runs on the null device (the engine's own CPU work) and on the GL device (with the
// driver's recording; the driver's drawing is waited out of the timing with glFinish, but a
// software driver's worker threads count in the CPU column). Needs the demo content that
// scripts/build makes in <build dir>/content.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "content/ContentsDatabase.h"
#include "content/GlobalData.h"
#include "content/startup/StoryState.h"
#include "engine/GameComponents.h"
#include "input/MyInput.h"
#include "menus/gallery/GalleryMenu.h"
#include "menus/gallery/GalleryPhotoMenu.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/AssetPaths.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "support/AllocationTally.h"
#include "support/BenchFolder.h"
#include "support/OffscreenGl.h"

using namespace platform;

namespace {

// <build dir>/content, beside <build dir>/bench where this program is.
std::string ContentFolder() {
    std::error_code error;
    const auto self = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::string() : (self.parent_path().parent_path() / "content").string();
}

struct Gallery {
    BenchFolder saves;
    std::unique_ptr<StoryState> records;
    std::unique_ptr<World> world;
    MenuManager* host = nullptr;
    std::vector<std::shared_ptr<Sprite>> held;  // the warm thumbnails
};

class Holder : public Component {};

// The records, the catalogue, the archives opened as the title's loading dialog opens them, and
// the menu host with the gallery's template. Empty (with the reason in error) when the content
// is missing.
std::unique_ptr<Gallery> Build(std::string& error) {
    const std::string content = ContentFolder();
    if (content.empty() ||
        !std::filesystem::exists(content + "/" + std::string(AssetBundleManager::ListFileName))) {
        error = "no demo content in " + content + " (scripts/build makes it)";
        return nullptr;
    }
    auto g = std::make_unique<Gallery>();
    StorageFolders::SetSaveRoot(g->saves.Path());
    StorageFolders::SetContentPath(content);
    Resources::SetBuiltinFolder(content + "/../data/resources");
    Screen::SetSize(1280, 720);
    GameComponents::Register();
    g->world = std::make_unique<World>();
    g->records = std::make_unique<StoryState>();
    g->records->RegisterRecords({.readSaves = false, .loadTables = false});
    if (!g->records->contents.Load(AssetPaths::DataFolder() + "/contents.json")) {
        error = "the catalogue does not load";
        return nullptr;
    }
    for (auto& p : GlobalData::Photo())
        p.isOpen = true;
    for (auto& m : GlobalData::Movie())
        m.isOpen = true;
    GlobalData::Episode()[static_cast<size_t>(GalleryPhotoMenu::EmberlayEpisode)].isOpen = true;

    AssetLoader::SetupNow();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    MyInput::Instance();
    auto* holder = SceneObject::Create("Loading")->AddComponent<Holder>();
    SceneObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
    for (int f = 0; f < 600 && !AssetBundleManager::IsReady(); ++f)
        g->world->Step();
    Routine loading = AssetLoader::LoadAllAssetBundles(holder);
    holder->StartRoutine(std::move(loading));
    // The archives open on the worker thread: up to a minute of frames.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!AssetLoader::IsLoadedAssetBundles(false, true) &&
           std::chrono::steady_clock::now() < until) {
        g->world->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    g->world->StepFrames(10);
    if (!AssetLoader::IsLoadedAssetBundles(false, true)) {
        error = std::string("the archives did not open: ") +
                (AssetBundleManager::IsReady() ? "" : "no archive list, ");
        for (const std::string& kind : AssetLoader::NotLoadedAssetBundleKinds(false, true))
            error += kind + " ";
        return nullptr;
    }
    g->host = SceneObject::Create("MenuManager")->AddComponent<MenuManager>();
    g->host->templates[static_cast<size_t>(MenuManager::Slot::Gallery)] =
        Template::Load(GalleryMenu::TemplateName);
    g->world->StepFrames(2);
    return g;
}

GalleryPhotoMenu* Photo(const Gallery& g) {
    SceneObject* menu = g.host->CurrentMenu();
    GalleryMenu* gallery = menu ? menu->GetComponent<GalleryMenu>() : nullptr;
    return gallery ? gallery->photoMenu.Get() : nullptr;
}

void Close(Gallery& g) {
    MenuManager::DismissAllMenu();
    g.world->StepFrames(2);
}

// The gallery built on the chosen device (the GL context kept in `device`) and opened once on
// its PHOTO page: the first opening reads the template files and meets the glyphs. Empty, with
// the benchmark skipped, when the device or the content is missing.
std::unique_ptr<Gallery> OpenedOnce(benchmark::State& state, bool gl,
                                    std::optional<OffscreenGl>& device) {
    if (!OffscreenGl::UseIf(gl, device, state)) return nullptr;
    std::string error;
    auto g = Build(error);
    if (!g) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    MenuManager::ShowGalleryMenu(GalleryMenuTabButtonKind::Photo);
    g->world->StepFrames(20);
    return g;
}

// Opens and closes the gallery once an iteration; only the opening and its first frame count.
void Opening(benchmark::State& state, bool gl, bool warm) {
    std::optional<OffscreenGl> device;
    auto g = OpenedOnce(state, gl, device);
    if (!g) return;
    const GalleryPhotoMenu* first = Photo(*g);
    if (!first || first->thumbnailButtons.size() != 144) {
        state.SkipWithError("the gallery did not open with 144 stills");
        return;
    }
    if (warm) {
        for (const auto& photo : ContentsDatabase::PhotoDatas())
            g->held.push_back(AssetLoader::LoadPicture(photo.thumbnail));
        for (const auto& movie : ContentsDatabase::MovieDatas())
            g->held.push_back(AssetLoader::LoadPicture(movie.thumbnail));
    }
    Close(*g);
    AllocationTally allocations;
    for (auto _ : state) {
        allocations.Count([&] {
            MenuManager::ShowGalleryMenu(GalleryMenuTabButtonKind::Photo);
            g->world->Step();
        });
        state.PauseTiming();
        if (gl) glFinish();
        Close(*g);
        state.ResumeTiming();
    }
    allocations.Report(state, "allocs_per_open");
    g.reset();
    StoryState::Reset();
}

void TabChanges(benchmark::State& state, bool gl) {
    std::optional<OffscreenGl> device;
    auto g = OpenedOnce(state, gl, device);
    if (!g) return;
    GalleryPhotoMenu* photo = Photo(*g);
    if (!photo || photo->sortButtons.empty()) {
        state.SkipWithError("the photo page has no sort tabs");
        return;
    }
    // Every tab shown once, so each grid's thumbnails have been drawn.
    for (const auto& tab : photo->sortButtons) {
        tab->Select();
        g->world->StepFrames(2);
    }
    size_t k = 0;
    AllocationTally allocations;
    int64_t draws = 0;
    int64_t vertices = 0;
    for (auto _ : state) {
        k = (k + 1) % photo->sortButtons.size();
        allocations.Count([&] {
            photo->sortButtons[k]->Select();
            // The frame of the change, and the next one, in which the page's own selection (a
            // selection made inside another one follows a frame later) comes through.
            for (int frame = 0; frame < 2; ++frame) {
                g->world->Step();
                draws += Graphics::LastFrame().drawCalls;
                vertices += Graphics::LastFrame().vertices;
            }
        });
        if (gl) OffscreenGl::FinishUntimed(state);
    }
    allocations.Report(state, "allocs_per_change");
    state.counters["draws_per_change"] =
        AllocationTally::PerIteration(state, static_cast<double>(draws));
    state.counters["vertices_per_change"] =
        AllocationTally::PerIteration(state, static_cast<double>(vertices));
    g.reset();
    StoryState::Reset();
}

void BM_GalleryOpenWarmNull(benchmark::State& state) {
    Opening(state, false, true);
}
void BM_GalleryOpenColdNull(benchmark::State& state) {
    Opening(state, false, false);
}
void BM_GalleryOpenWarmGl(benchmark::State& state) {
    Opening(state, true, true);
}
void BM_GalleryOpenColdGl(benchmark::State& state) {
    Opening(state, true, false);
}
void BM_GalleryTabChangeNull(benchmark::State& state) {
    TabChanges(state, false);
}
void BM_GalleryTabChangeGl(benchmark::State& state) {
    TabChanges(state, true);
}

}  // namespace

BENCHMARK(BM_GalleryOpenWarmNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryOpenColdNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryOpenWarmGl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryOpenColdGl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryTabChangeNull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GalleryTabChangeGl)->Unit(benchmark::kMicrosecond);
