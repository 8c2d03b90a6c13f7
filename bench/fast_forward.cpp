// Fast-forward over a generated story of 100,000 messages with portraits, pictures, music and
// choices throughout: a restore to its last text, and a skip (restoring to a position near the
// end, then skipping read text) to its first unread text. Times the frame in which the
// fast-forward runs, from the end of the black fade to the stop, and reports the most commands
// the buffer held on the way.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/PlayingData.h"
#include "engine/AdvMain2.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "presentation/ChoiceMenuManager.h"
#include "support/BenchStory.h"

namespace {

constexpr int kMessages = 100000;
// The last choice comes before this message; a skip restores to the one after it.
constexpr int kLastChoiceBefore = kMessages - 100;

std::string Source() {
    std::string s = "*scene_00-01\n";
    int label = 2;
    for (int i = 1; i <= kMessages; ++i) {
        if (i % 50 == 0) s += "bg bg_" + std::to_string(i % 12) + " frame=30\n";
        if (i % 200 == 0) s += "bgm bgm_" + std::to_string(i % 5) + "\n";
        if (i % 7 == 0) {
            s += "cast 0" + std::to_string(1 + i % 3) + "_01A1 face=" + std::to_string(i % 9) +
                 " pos=" + std::to_string(i % 300) + ",0\n";
        }
        if (i % 30 == 0)
            s += "set value_" + std::to_string(i % 16) + " = " + std::to_string(i) + "\n";
        s +=
            "[Vardek] \"Line " + std::to_string(i) + ".\" voice=1," + std::to_string(i % 90) + "\n";
        if (i % 500 == 0 && i < kLastChoiceBefore) {
            const std::string next = "scene_00-" + std::to_string(label++);
            s += "select\nchoice \"go on\" " + next + "\nendselect\n*" + next + "\n";
        }
    }
    s += "jump end\n========\n*end\n";
    return s;
}

class Story : public BenchStory {
public:
    Story() : BenchStory(Source(), {"adv_main"}) {
        adv = Global::Adv();
        adv->StartScenario(1);
        world.StepFrames(5);
    }
    AdvMain2* adv = nullptr;
};

// Steps frames until the fast-forward has stopped; the time of the frame that ran it.
double RunFastForward(Story& story) {
    double longest = 0;
    bool begun = false;
    for (int f = 0; f < 400; ++f) {
        if (story.adv->waitingJumpSkip) {
            begun = true;
        } else if (begun) {
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        story.world.Step();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        if (took.count() > longest) longest = took.count();
    }
    return longest;
}

void Report(benchmark::State& state, Story& story, double worst) {
    state.counters["ms_fade_end_to_stop"] = worst;
    state.counters["peak_buffer"] =
        benchmark::Counter(static_cast<double>(story.adv->FastForwardPeakBuffer()));
}

void BM_RestoreToTheLastText(benchmark::State& state) {
    platform::Log::SetEchoLevel(platform::Log::Level::Error);
    Story story;
    double worst = 0;
    for (auto _ : state) {
        if (!story.adv->ExecJumpSkip(kMessages, "", false)) {
            state.SkipWithError("refused");
            return;
        }
        const double ms = RunFastForward(story);
        state.SetIterationTime(ms / 1000);
        worst = std::max(worst, ms);
        if (PlayingData::CurrentState().position != kMessages) {
            state.SkipWithError("the restore did not reach the last text");
            return;
        }
    }
    Report(state, story, worst);
}
BENCHMARK(BM_RestoreToTheLastText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SkipToTheFirstUnreadText(benchmark::State& state) {
    platform::Log::SetEchoLevel(platform::Log::Level::Error);
    Story story;
    double worst = 0;
    const int32_t saved = kLastChoiceBefore + 2;
    const int32_t unread = kMessages;
    for (auto _ : state) {
        for (int id = 1; id < unread; ++id)
            GlobalData::SetAlreadyRead(id);
        ChoiceMenuManager::selectWait = false;
        PlayingData::CurrentState().position = saved;
        if (!story.adv->ExecJumpSkip(-1, "scene_00-01", false)) {
            state.SkipWithError("refused");
            return;
        }
        const double ms = RunFastForward(story);
        state.SetIterationTime(ms / 1000);
        worst = std::max(worst, ms);
        if (PlayingData::CurrentState().position != unread) {
            state.SkipWithError("the skip did not stop at the first unread text");
            return;
        }
    }
    Report(state, story, worst);
}
BENCHMARK(BM_SkipToTheFirstUnreadText)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
