// A frame of the story phone's mail thread at 1280x720: the message face shown over its screen
// with a thread of 50 bubbles, while three more grow and fade in (their motions are stretched so
// that they keep running for the whole measurement). Reports the CPU time of a frame
// (World::Step: the bubbles' routines, the thread's scroll rule, layout, batching and, on GL,
// the driver calls with its drawing waited out of the timing) and the heap allocations per frame
// once the bubbles are made.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/GameComponents.h"
#include "phone/PhoneAlphaMotion.h"
#include "phone/PhoneMailController.h"
#include "phone/PhoneMessageContentsDatabase.h"
#include "platform/assets/AssetPaths.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/AllocationTally.h"
#include "support/BenchScreen.h"
#include "support/OffscreenGl.h"

using namespace platform;

namespace {

struct Frame {
    PhoneMessageContentsDatabase catalogue;
    std::unique_ptr<World> world;
};

std::unique_ptr<Frame> Build() {
    auto f = std::make_unique<Frame>();
    f->world = std::make_unique<World>();
    GameComponents::Register();
    Screen::SetSize(1280, 720);
    AssetPaths::SetDataFolder(std::string(ADV_SOURCE_DIR) + "/data");
    f->catalogue.Init();
    f->catalogue.messageDatabases = {
        {"short", "やくそく！"},
        {"long", "うん。十年たったら、いっしょにあけよう。それまで、だれにも言っちゃだめだよ。"}};

    SceneObject* canvasObject = BenchScreen::CreateCanvas(BenchScreen::CreateCamera());
    RectTransform::Of(canvasObject)->SetSizeDelta({1280, 720});

    SceneObject* face = Template::Load("PhoneMail").Instantiate(canvasObject);
    auto* mail = face->GetComponent<PhoneMailController>();
    f->world->Step();
    mail->SwitchScreen(1);
    mail->phoneMotion.Get()->ActRectMotion(1, 1, 0, 0);
    PhoneMailController::speedVal = 1;
    for (int i = 0; i < 50; ++i) {
        mail->AddMail(static_cast<IconType>(i % 13), i % 2 == 0, i % 3 == 0 ? "long" : "short");
        f->world->Step();
    }
    f->world->StepFrames(40);  // every motion of the fifty has ended
    // Three more whose growth outlasts any run of the benchmark.
    PhoneMailController::speedVal = 1e6f;
    for (int i = 0; i < 3; ++i)
        mail->AddMail(IconType::Renno, i == 1, "long");
    PhoneMailController::speedVal = 1;
    f->world->StepFrames(60);  // what settles in the first frames (glyphs, meshes) has settled
    return f;
}

void Report(benchmark::State& state, const AllocationTally& allocations) {
    state.counters["draw_calls"] = Graphics::LastFrame().drawCalls;
    state.counters["vertices"] = Graphics::LastFrame().vertices;
    allocations.Report(state, "allocs_per_frame");
}

void BM_PhoneThreadFrameCpuGl(benchmark::State& state) {
    OffscreenGl gl(state);
    if (!gl.Ok()) return;
    auto frame = Build();
    frame->world->StepFrames(3);  // programs compiled, glyphs in the atlas
    AllocationTally allocations;
    for (auto _ : state) {
        allocations.Step(*frame->world);
        OffscreenGl::FinishUntimed(state);
    }
    Report(state, allocations);
}
BENCHMARK(BM_PhoneThreadFrameCpuGl)->Unit(benchmark::kMicrosecond);

void BM_PhoneThreadFrameNull(benchmark::State& state) {
    Graphics::UseNullDevice();
    auto frame = Build();
    AllocationTally allocations;
    for (auto _ : state)
        allocations.Step(*frame->world);
    Report(state, allocations);
}
BENCHMARK(BM_PhoneThreadFrameNull)->Unit(benchmark::kMicrosecond);

}  // namespace
