// The menu host: a show of a menu of 50 interface objects (the menu on screen destroyed, the
// new one made from its template, placed and laid out in the frame that follows), and a frame
// with the phone-style dialog and the yes/no dialog fully open over a menu, drawn offscreen.
// Reports the CPU time per show and the allocations of the open-dialog frame.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/startup/StoryState.h"
#include "engine/GameComponents.h"
#include "menus/dialogs/CommonDialog.h"
#include "menus/dialogs/SmpDialogController.h"
#include "menus/host/MenuManager.h"
#include "platform/app/Window.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/AllocationCounter.h"
#include "support/OffscreenGl.h"

using namespace platform;

namespace {

// A menu as the menus are made: a canvas, a panel, 24 buttons with a label each, and a title.
std::string MenuTemplate() {
    std::string children;
    for (int i = 0; i < 24; ++i) {
        if (!children.empty()) children += ",";
        const int x = -450 + (i % 6) * 180, y = 200 - (i / 6) * 120;
        children +=
            R"({"name":"B)" + std::to_string(i) +
            R"(","rect":{"anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"anchoredPosition":[)" +
            std::to_string(x) + "," + std::to_string(y) +
            R"(],"sizeDelta":[160,90]},"components":[{"component":"Image","color":"#334477"},{"component":"Button"}],)"
            R"("children":[{"name":"Label","rect":{"anchorMin":[0,0],"anchorMax":[1,1]},)"
            R"("components":[{"component":"Text","text":"ボタン)" +
            std::to_string(i) + R"(","fontSize":24,"alignment":"MiddleCenter"}]}]})";
    }
    return R"({"name":"Menu","rect":{"anchorMin":[0,0],"anchorMax":[0,0],"sizeDelta":[1280,720]},)"
           R"("components":[{"component":"Canvas","renderMode":"ScreenSpaceCamera"},{"component":"CanvasScaler"}],)"
           R"("children":[{"name":"Title","rect":{"anchorMin":[0.5,1],"anchorMax":[0.5,1],"sizeDelta":[600,60]},)"
           R"("components":[{"component":"Text","text":"メニュー","fontSize":36}]},)" +
           children + "]}";
}

struct Host {
    std::unique_ptr<Window> window;
    StoryState state;
    std::unique_ptr<World> world;
    MenuManager* host = nullptr;
    std::shared_ptr<RenderTarget> screen;
};

bool Build(Host& h, benchmark::State& bench) {
    if (!OffscreenGl::Open(h.window, 1280, 720)) {
        bench.SkipWithError("no OpenGL ES 3.0 context");
        return false;
    }
    GameComponents::Register();
    Screen::SetSize(1280, 720);
    h.state.RegisterRecords({.readSaves = false, .loadTables = false});
    h.world = std::make_unique<World>();
    h.screen = RenderTarget::Create(1280, 720);
    SceneObject* cameraObject = SceneObject::Create("MenuCamera");
    cameraObject->SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetTargetTexture(h.screen);
    camera->SetOrthographicSize(360);
    h.host = SceneObject::Create("MenuManager")->AddComponent<MenuManager>();
    h.host->eventCamera = camera;
    const Template menu = Template::FromJson(MenuTemplate(), "Menu");
    for (auto& slot : h.host->templates)
        slot = menu;
    h.world->Step();
    return true;
}

void TearDown(Host& h) {
    h.world.reset();
    StoryState::Reset();
    Graphics::UseNullDevice();
}

// One show: the previous menu goes, the next is made, and the frame lays it out and draws it.
void BM_ShowMenu(benchmark::State& state) {
    Host h;
    if (!Build(h, state)) return;
    for (int i = 0; i < 10; ++i) {  // glyphs met, buffers at size
        MenuManager::ShowOptionMenu();
        h.world->Step();
    }
    for (auto _ : state) {
        MenuManager::ShowOptionMenu();
        h.world->Step();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(
        h.host->CurrentMenu()->GetComponentsInChildren<RectTransform>(true).size());
    TearDown(h);
}
BENCHMARK(BM_ShowMenu)->Unit(benchmark::kMicrosecond);

// A frame over a menu with both dialogs fully open: nothing to allocate.
void BM_DialogOpenFrame(benchmark::State& state) {
    Host h;
    if (!Build(h, state)) return;
    MenuManager::ShowOptionMenu();
    SceneObject* menu = h.host->CurrentMenu();
    auto* phone = Template::Load("SmpDialog").Instantiate<SmpDialogController>(menu);
    auto* yesNo = Template::Load("CommonDialog").Instantiate<CommonDialog>(menu);
    if (!phone || !yesNo) {
        state.SkipWithError("the dialog templates do not load");
        TearDown(h);
        return;
    }
    phone->SetDialogText(nullptr, "bench", "確認", "データを読み込みますか？", "はい", "いいえ");
    phone->OpenDialog();
    yesNo->SetDialogData(nullptr, "クイックロードしても\nよろしいですか？", 1, true);
    h.world->StepFrames(90);  // both fully open, the report of the opening long past
    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = AllocationCounter::Count();
        h.world->Step();
        allocations += AllocationCounter::Count() - before;
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<int64_t>(1, state.iterations()));
    TearDown(h);
}
BENCHMARK(BM_DialogOpenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
