// The story interpreter: its per-frame update while a message waits for the player, and Next
// running through 10,000 commands that do not wait. Reports heap allocations per waiting frame,
// which must be 0.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/Global.h"
#include "engine/AdvMain2.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "presentation/Cursor.h"
#include "presentation/TextWindow2.h"
#include "support/AllocationTally.h"
#include "support/BenchStory.h"

namespace {

constexpr int kCommands = 10000;

// The story over the real story scene, or over an interpreter object of its own.
class Story : public BenchStory {
public:
    Story(const std::string& source, bool withScene)
        : BenchStory(source, withScene ? std::initializer_list<const char*>{"adv_main"}
                                       : std::initializer_list<const char*>{}) {
        adv = withScene ? Global::Adv()
                        : platform::SceneObject::Create("AdvMain2")->AddComponent<AdvMain2>();
    }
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
    Story story(Commands(), false);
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

// Steps the world once an iteration and reports the allocations each frame made.
void StepWaiting(benchmark::State& state, platform::World& world) {
    AllocationTally allocations;
    for (auto _ : state)
        allocations.Step(world);
    allocations.Report(state, "allocations_per_frame");
}

// A frame of the story scene while a message waits for the player: the interpreter, the message
// window with its blinking cursor, the input contexts and the interface layout.
void BM_WaitingFrame(benchmark::State& state) {
    platform::Log::SetEchoLevel(platform::Log::Level::Error);
    Story story("*scene_00-01\n[Vardek] \"A message that waits for the player.\"\n", true);
    story.adv->StartScenario(1);
    story.world.StepFrames(200);
    if (!story.adv->textWindow || !story.adv->textWindow->textWait ||
        !story.adv->textWindow->textEnd) {
        state.SkipWithError("the message is not waiting");
        return;
    }
    StepWaiting(state, story.world);
}
BENCHMARK(BM_WaitingFrame);

// The interpreter, the message window and the cursor alone, without the interface they draw
// into: what the story's own code costs per waiting frame.
void BM_InterpreterWaitingFrame(benchmark::State& state) {
    platform::Log::SetEchoLevel(platform::Log::Level::Error);
    Story story("*scene_00-01\n[Vardek] \"A message that waits for the player.\"\n", false);
    platform::SceneObject* object = platform::SceneObject::Create("TextWindow");
    Cursor* cursor = platform::SceneObject::Create("Cursor", object)->AddComponent<Cursor>();
    TextWindow2* window = object->AddComponent<TextWindow2>();
    window->main = story.adv;
    window->cursor = cursor;
    story.adv->textWindow = window;
    story.adv->StartScenario(1);
    story.world.StepFrames(200);
    if (!window->textWait || !window->textEnd) {
        state.SkipWithError("the message is not waiting");
        return;
    }
    StepWaiting(state, story.world);
}
BENCHMARK(BM_InterpreterWaitingFrame);

// The same frame loop with nothing in the world, to tell the frame's own cost apart.
void BM_EmptyFrame(benchmark::State& state) {
    platform::World world;
    platform::Input::Reset();
    platform::Input::Attach(world);
    for (auto _ : state)
        world.Step();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
