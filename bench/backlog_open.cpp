// Opening the backlog over a story with a full history of 100 lines (talk rows with a speaker
// and a voice, monologue rows and a choice): the CPU time from Show to the end of the frame in
// which its rows are made and laid out, and the allocations of the frames while it stays open.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <stdexcept>
#include <string>

#include "content/Global.h"
#include "engine/AdvMain2.h"
#include "input/MyInput.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "presentation/Backlog.h"
#include "support/AllocationTally.h"
#include "support/BenchStory.h"

namespace {

constexpr int kLines = 100;

// The CPU time of this thread, so that a busy machine does not count against the figure.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string Source() {
    std::string s = "*scene_00-01\n";
    for (int i = 1; i <= kLines; ++i) {
        if (i % 3 == 0) {
            s += "\"地の文の" + std::to_string(i) +
                 "行目。少し長めに、二行に届くくらいの文を書いておく。\"\n";
        } else {
            s += "[ヴァルデク] \"台詞の" + std::to_string(i) +
                 "行目、（名前）に話しかける。\" voice=1," + std::to_string(i) + "\n";
        }
    }
    return s + "jump end\n========\n*end\n";
}

class Story : public BenchStory {
public:
    Story() : BenchStory(Source(), {"adv_main", "menu"}) {
        world.StepFrames(2);
        log = Global::Backlog();
        if (!log) throw std::runtime_error("no backlog");
        // The history as the story would have fed it: every line, the last 100 kept.
        for (int i = 1; i <= kLines; ++i) {
            if (i % 3 != 0) {
                log->PushVoice(1, i);
                log->PushName(1);
            }
            log->PushText(i, true);
        }
        log->EnterSelect();
    }
    Backlog* log = nullptr;
};

void BM_OpenTheBacklogWithAFullHistory(benchmark::State& state) {
    platform::Log::SetEchoLevel(platform::Log::Level::Error);
    Story story;
    double worst = 0;
    AllocationTally openAllocations;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        MyInput::ChangeContext(MyInput::Context::Log);
        story.log->Show();
        story.world.Step();  // the rows are laid out and their texts shaped
        const double took = ThreadCpuMs() - start;
        state.SetIterationTime(took / 1000);
        worst = std::max(worst, took);
        if (story.log->Rows().size() != static_cast<size_t>(Backlog::LOG_MAX)) {
            state.SkipWithError("the view does not show every line");
            return;
        }
        // Frames while it stays open, after the first settled one.
        story.world.Step();
        openAllocations.Count([&story] { story.world.StepFrames(30); });
        story.log->OnBack();
        story.world.StepFrames(2);
    }
    state.counters["worst_ms"] = worst;
    state.counters["allocs_per_open_frame"] =
        AllocationTally::PerIteration(state, static_cast<double>(openAllocations.Total()) / 30);
}
BENCHMARK(BM_OpenTheBacklogWithAFullHistory)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
