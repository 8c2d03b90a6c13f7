// The save menu over 100 used slots with thumbnails: a show (the menu on screen destroyed, the
// save menu made from its template with its 100 slot buttons, filled, laid out and drawn in the
// frame that follows), on the null renderer and with software OpenGL ES; and a frame with the
// screen open. Reports the CPU time per show and the allocations of the open frame. No file is
// read: the slots are in memory, as start-up leaves them.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/PlayingData.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/RgbImage.h"
#include "support/AllocationTally.h"
#include "support/BenchMenuHost.h"
#include "support/OffscreenGl.h"

using namespace platform;

namespace {

// 100 used slots, each with its own 320x180 thumbnail.
void FillSlots() {
    int i = 0;
    for (PlayingSaveData& slot : PlayingData::SaveDatas()) {
        auto image = std::make_shared<RgbImage>(320, 180);
        for (size_t p = 0; p < image->rgb.size(); ++p)
            image->rgb[p] = static_cast<uint8_t>((p * 7 + static_cast<size_t>(i) * 31) & 0xFF);
        slot.screenShotImage = image;
        slot.episodeText = "第一話　坂の上";
        slot.messageText = "坂の上の空は、十年前と同じ色をしていた。";
        slot.saveTime = 133540708200000000LL + static_cast<int64_t>(i) * 600000000LL;
        slot.position = 1 + i;
        ++i;
    }
}

bool Build(BenchMenuHost& h, benchmark::State& bench, bool gl) {
    if (!h.Open(bench, gl)) return false;
    FillSlots();
    h.host->templates[static_cast<size_t>(MenuManager::Slot::Save)] = Template::Load("SaveMenu");
    h.world->Step();
    return true;
}

// One show to its first drawn frame. The thumbnails' textures are made at the first show of a
// run and kept while the slots keep their pictures; "cold" gives every slot a new picture
// before each show (outside the timing), so that each show makes its 100 textures again.
void ShowSaveMenu(benchmark::State& state, bool gl, bool cold) {
    BenchMenuHost h;
    if (!Build(h, state, gl)) return;
    for (int i = 0; i < 5; ++i) {  // glyphs met, buffers at size
        MenuManager::ShowSaveMenu();
        h.world->Step();
    }
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            for (PlayingSaveData& slot : PlayingData::SaveDatas())
                slot.screenShotImage = std::make_shared<RgbImage>(*slot.screenShotImage);
            state.ResumeTiming();
        }
        MenuManager::ShowSaveMenu();
        h.world->Step();
        if (gl) OffscreenGl::FinishUntimed(state);
    }
    MenuManager::DismissAllMenu();
}

void BM_ShowSaveMenuNull(benchmark::State& state) {
    ShowSaveMenu(state, false, false);
}
void BM_ShowSaveMenuNullCold(benchmark::State& state) {
    ShowSaveMenu(state, false, true);
}
void BM_ShowSaveMenuGl(benchmark::State& state) {
    ShowSaveMenu(state, true, false);
}
void BM_ShowSaveMenuGlCold(benchmark::State& state) {
    ShowSaveMenu(state, true, true);
}
BENCHMARK(BM_ShowSaveMenuNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowSaveMenuNullCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowSaveMenuGl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowSaveMenuGlCold)->Unit(benchmark::kMillisecond);

// A frame with the save menu open and its focus made: nothing to allocate.
void BM_SaveMenuOpenFrame(benchmark::State& state) {
    BenchMenuHost h;
    if (!Build(h, state, true)) return;
    MenuManager::ShowSaveMenu();
    h.world->StepFrames(30);
    AllocationTally allocations;
    for (auto _ : state) {
        allocations.Step(*h.world);
        OffscreenGl::FinishUntimed(state);
    }
    allocations.Report(state, "allocs_per_frame");
    MenuManager::DismissAllMenu();
}
BENCHMARK(BM_SaveMenuOpenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
