// The named-effect dispatcher applying a generated run of 10,000 Effect commands of four integer
// parameters each, as the interpreter applies one (the name, then each parameter in order), over
// the story screen's own effect parts on the null backend. Reports the time per command and the
// heap allocations per command once each kind of command has run once.
//
// "immediate": sets that complete at once ("value" forms, modes, options), which start no
// routine. "eased": sets whose last parameter starts an ease, each of which is a routine of its
// own. No frame passes between the commands, so all 10,000 eases are alive at the end of a run:
// the first run takes that many routine frames and records, which the routine pool and the world
// keep once the eases have ended. That first run is made before the timing and reported apart
// ("first_run_allocs_per_command"); the timed runs are the steady state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/AssetLoader.h"
#include "engine/GameComponents.h"
#include "motion/effects/DistortionTexController.h"
#include "platform/assets/AssetPaths.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Graphic.h"
#include "presentation/effects/Effect.h"
#include "support/AllocationCounter.h"

using namespace platform;

namespace {

// The effect-name table: effect and parameter names alike, id = place + 1.
const std::vector<std::string> kNames = {
    "Blur",         "BlendColor",  "Crumble",       "ChromaticAberration",
    "Reminiscence", "ScreenNoise", "DistortionTex", "mode",
    "value",        "start",       "end",           "frame",
    "option"};

int32_t Id(const std::string& name) {
    return static_cast<int32_t>(std::find(kNames.begin(), kNames.end(), name) - kNames.begin()) + 1;
}

struct Command {
    int32_t effect;
    std::array<std::pair<int32_t, int32_t>, 4> parameters;
};

std::vector<Command> Generate(bool eased) {
    std::vector<Command> kinds;
    auto add = [&](const char* effect, std::array<std::pair<const char*, int32_t>, 4> p) {
        Command c{Id(effect), {}};
        for (size_t i = 0; i < 4; ++i)
            c.parameters[i] = {Id(p[i].first), p[i].second};
        kinds.push_back(c);
    };
    if (eased) {
        add("Blur", {{{"mode", 1}, {"start", 0}, {"end", 60}, {"frame", 30}}});
        add("ChromaticAberration", {{{"mode", 1}, {"end", 80}, {"start", 10}, {"frame", 20}}});
        add("Crumble", {{{"start", 0}, {"end", 100}, {"frame", 40}, {"mode", 0}}});
        add("BlendColor", {{{"start", 0}, {"end", 70}, {"frame", 25}, {"mode", 1}}});
    } else {
        // Each command's last parameter completes a set, so that no slot carries over into the
        // next command (a carried "start" would complete an ease there).
        add("Blur", {{{"mode", 2}, {"value", 40}, {"mode", 1}, {"value", 20}}});
        add("BlendColor", {{{"value", 1}, {"mode", 4}, {"value", 2}, {"mode", 0}}});
        add("Reminiscence", {{{"mode", 1}, {"mode", 2}, {"mode", 0}, {"mode", 2}}});
        add("ScreenNoise", {{{"mode", 1}, {"option", 1}, {"mode", 0}, {"option", 1}}});
        add("DistortionTex", {{{"mode", 1}, {"value", 30}, {"mode", 0}, {"value", 10}}});
        add("Crumble", {{{"value", 50}, {"value", 20}, {"value", 70}, {"value", 0}}});
    }
    std::vector<Command> run;
    for (size_t i = 0; i < 10000; ++i)
        run.push_back(kinds[i % kinds.size()]);
    return run;
}

struct Screen1 {
    std::unique_ptr<World> world;
    Effect* effect = nullptr;
};

std::unique_ptr<Screen1> Build() {
    Graphics::UseNullDevice();
    auto s = std::make_unique<Screen1>();
    AssetPaths::SetDataFolder(std::string(ADV_SOURCE_DIR) + "/data");
    Screen::SetSize(1280, 720);
    GameComponents::Register();
    AssetLoader::effectIDs = kNames;
    s->world = std::make_unique<World>();
    World::ConstructionScope scope(*s->world);
    SceneObject* screen = Template::Load("StoryScreen").Instantiate(nullptr);
    auto part = [&](const char* name) {
        SceneObject* o = screen->Find(std::string("BackEffectCanvas/Effects/") + name);
        return o ? o->GetComponent<Graphic>() : nullptr;
    };
    s->effect = SceneObject::Create("Effect")->AddComponent<Effect>();
    s->effect->blur = part("Blur");
    s->effect->blendColor = part("BlendColor");
    s->effect->crumble = part("Crumble");
    s->effect->chromaticAberration = part("ChromaticAberration");
    s->effect->reminiscence = part("Recollection");
    s->effect->screenNoise = part("Noise");
    s->effect->recIcon = part("RecIcon");
    s->effect->wipeRenno = part("WipeRenno");
    if (SceneObject* d = screen->Find("BackEffectCanvas/Effects/Distortion")) {
        s->effect->distortionTex = d->GetComponent<DistortionTexController>();
    }
    s->world->StepFrames(2);
    return s;
}

void Apply(Effect& effect, const Command& c) {
    effect.ShowEffect(c.effect);
    for (const auto& [id, value] : c.parameters)
        effect.ShaderParameter(id, value);
}

void BM_EffectCommands(benchmark::State& state) {
    const bool eased = state.range(0) == 1;
    auto s = Build();
    const std::vector<Command> run = Generate(eased);
    // The first run makes what is kept: the current name's text and material values, and for
    // the eased run the routine frames and records of 10,000 eases alive at once.
    const int64_t first = AllocationCounter::Count();
    for (const Command& c : run)
        Apply(*s->effect, c);
    const int64_t firstRun = AllocationCounter::Count() - first;
    s->effect->Clear();
    s->world->StepFrames(60);
    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = AllocationCounter::Count();
        for (const Command& c : run)
            Apply(*s->effect, c);
        allocations += AllocationCounter::Count() - before;
        state.PauseTiming();
        s->effect->Clear();
        s->world->StepFrames(60);  // the eases started end
        state.ResumeTiming();
    }
    const double commands = static_cast<double>(run.size()) *
                            static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["time_per_command"] = benchmark::Counter(
        static_cast<double>(run.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_command"] = static_cast<double>(allocations) / commands;
    state.counters["first_run_allocs_per_command"] =
        static_cast<double>(firstRun) / static_cast<double>(run.size());
    state.SetLabel(eased ? "eased" : "immediate");
}
BENCHMARK(BM_EffectCommands)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
