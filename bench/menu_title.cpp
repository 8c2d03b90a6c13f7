// The title on the null backend: one frame with the title open (its list shown, its gauge
// filled, the clock standing), with the heap allocations it makes; and the clock over ten
// minutes of frames, counting how often its text is rebuilt.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "content/GlobalData.h"
#include "engine/GameComponents.h"
#include "input/MyInput.h"
#include "input/MyInputModule.h"
#include "menus/title/TopMenu.h"
#include "platform/assets/AssetPaths.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Graphics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "support/AllocationTally.h"
#include "support/BenchMenuScreen.h"

using namespace platform;

namespace {

// A clock that moves on 1/60 s each time it is read (the title reads it once a frame).
int64_t clockMillis = 0;
int64_t clockReads = 0;
int64_t TickingClock() {
    return clockMillis + clockReads++ * 1000 / 60;
}

struct TitleWorld : BenchMenuScreen {
    GlobalData glb;
    TopMenu* title = nullptr;
};

std::unique_ptr<TitleWorld> Build() {
    auto s = std::make_unique<TitleWorld>();
    s->glb.Init();
    for (int i = 0; i < 30; ++i)
        s->glb.memorabilia[static_cast<size_t>(i)].isOpen = true;
    {
        World::ConstructionScope scope(*s->world);
        s->AddInput();
    }
    s->world->StepFrames(2);
    return s;
}

// The title as the host shows it, stepped past its opening fade, the list's slide-in, the
// gauge's fill and the fading away of the gauge's lower layers (about 220 frames).
TopMenu* Open(TitleWorld& s) {
    TopMenu* title = Template::Load(TopMenu::TemplateName).Instantiate<TopMenu>(nullptr);
    title->SelectButton(TopMenuButtonKind::GameStart);
    title->SetTemperature(22);
    s.world->StepFrames(600);
    return title;
}

void BM_TitleFrame(benchmark::State& state) {
    clockMillis = 1'800'000'000'000;
    Time::SetClock([] { return clockMillis; });
    auto s = Build();
    s->title = Open(*s);
    AllocationTally allocations;
    for (auto _ : state)
        allocations.Step(*s->world);
    allocations.Report(state, "allocs_per_frame");
    Time::SetClock({});
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

void BM_TitleClockTenMinutes(benchmark::State& state) {
    clockMillis = 1'800'000'000'000;
    clockReads = 0;
    Time::SetClock(TickingClock);
    auto s = Build();
    s->title = Open(*s);
    // Only the frames in which the minute changes may do any work that allocates (a text of
    // five characters may not need the heap at all).
    int64_t allocatingFrames = 0;
    int64_t changes = 0;
    for (auto _ : state) {
        std::string last = s->title->timeText->GetText();
        for (int f = 0; f < 600 * 60; ++f) {
            const int64_t before = AllocationCounter::Count();
            s->world->Step();
            allocatingFrames += AllocationCounter::Count() != before;
            state.PauseTiming();
            if (s->title->timeText->GetText() != last) {
                last = s->title->timeText->GetText();
                ++changes;
            }
            state.ResumeTiming();
        }
    }
    state.counters["allocating_frames_per_10_min"] =
        AllocationTally::PerIteration(state, static_cast<double>(allocatingFrames));
    state.counters["minute_changes_per_10_min"] =
        AllocationTally::PerIteration(state, static_cast<double>(changes));
    Time::SetClock({});
}
BENCHMARK(BM_TitleClockTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
