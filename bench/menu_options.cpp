// The options screen on the null backend: opening it (made from its template, the System page
// set up and its first row selected, then one frame of layout) and one gauge step on an open
// page, with the heap allocations each makes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/EnvironmentData.h"
#include "engine/GameComponents.h"
#include "input/MyInput.h"
#include "input/MyInputModule.h"
#include "menus/options/GaugeButtonBase.h"
#include "menus/options/OptionMenu.h"
#include "menus/options/OptionSystemMenu.h"
#include "platform/assets/AssetPaths.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Graphics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "support/AllocationTally.h"
#include "support/BenchMenuScreen.h"

using namespace platform;

namespace {

struct Screen1 : BenchMenuScreen {
    EnvironmentData env;
};

std::unique_ptr<Screen1> Build() {
    auto s = std::make_unique<Screen1>();
    s->env.Init();
    World::ConstructionScope scope(*s->world);
    s->AddInput();
    s->world->StepFrames(2);
    return s;
}

OptionMenu* Open() {
    auto* menu = Template::Load(OptionMenu::TemplateName).Instantiate<OptionMenu>(nullptr);
    menu->ChangeTab(0);
    return menu;
}

void BM_OptionsOpen(benchmark::State& state) {
    auto s = Build();
    World::ConstructionScope scope(*s->world);
    // The template file is read and parsed once, as the program does on its first opening.
    SceneObject::Destroy(Open()->Owner());
    s->world->StepFrames(2);
    AllocationTally allocations;
    for (auto _ : state) {
        OptionMenu* menu = nullptr;
        allocations.Count([&] {
            menu = Open();
            s->world->Step();
        });
        state.PauseTiming();
        SceneObject::Destroy(menu->Owner());
        s->world->Step();
        state.ResumeTiming();
    }
    allocations.Report(state, "allocs_per_open");
}
BENCHMARK(BM_OptionsOpen)->Unit(benchmark::kMillisecond);

void BM_OptionsGaugeStep(benchmark::State& state) {
    auto s = Build();
    World::ConstructionScope scope(*s->world);
    OptionMenu* menu = Open();
    s->world->StepFrames(2);
    GaugeButtonBase* gauge =
        menu->systemMenu->systemButtons[1]->Owner()->GetComponent<GaugeButtonBase>();
    menu->systemMenu->systemButtons[1]->Select();
    s->world->Step();
    AllocationTally allocations;
    int32_t step = 1;
    for (auto _ : state) {
        if (gauge->GetGaugeValue() >= 10) step = -1;
        if (gauge->GetGaugeValue() <= 0) step = 1;
        allocations.Count([&] { gauge->OnButtonClick(step); });
    }
    allocations.Report(state, "allocs_per_step");
    benchmark::DoNotOptimize(s->env.optionSystemData.skipSpeed);
}
BENCHMARK(BM_OptionsGaugeStep)->Unit(benchmark::kNanosecond);

}  // namespace
