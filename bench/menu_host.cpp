// The menu host: a show of a menu of 50 interface objects (the menu on screen destroyed, the
// new one made from its template, placed and laid out in the frame that follows), and a frame
// with the phone-style dialog and the yes/no dialog fully open over a menu, drawn offscreen.
// Reports the CPU time per show and the allocations of the open-dialog frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "menus/dialogs/CommonDialog.h"
#include "menus/dialogs/SmpDialogController.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/AllocationTally.h"
#include "support/BenchMenuHost.h"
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

// Every slot of the host shows the same menu.
bool Build(BenchMenuHost& h, benchmark::State& bench) {
    if (!h.Open(bench, true)) return false;
    const Template menu = Template::FromJson(MenuTemplate(), "Menu");
    for (auto& slot : h.host->templates)
        slot = menu;
    h.world->Step();
    return true;
}

// One show: the previous menu goes, the next is made, and the frame lays it out and draws it.
void BM_ShowMenu(benchmark::State& state) {
    BenchMenuHost h;
    if (!Build(h, state)) return;
    for (int i = 0; i < 10; ++i) {  // glyphs met, buffers at size
        MenuManager::ShowOptionMenu();
        h.world->Step();
    }
    for (auto _ : state) {
        MenuManager::ShowOptionMenu();
        h.world->Step();
        OffscreenGl::FinishUntimed(state);
    }
    state.counters["objects"] = static_cast<double>(
        h.host->CurrentMenu()->GetComponentsInChildren<RectTransform>(true).size());
}
BENCHMARK(BM_ShowMenu)->Unit(benchmark::kMicrosecond);

// A frame over a menu with both dialogs fully open: nothing to allocate.
void BM_DialogOpenFrame(benchmark::State& state) {
    BenchMenuHost h;
    if (!Build(h, state)) return;
    MenuManager::ShowOptionMenu();
    SceneObject* menu = h.host->CurrentMenu();
    auto* phone = Template::Load("SmpDialog").Instantiate<SmpDialogController>(menu);
    auto* yesNo = Template::Load("CommonDialog").Instantiate<CommonDialog>(menu);
    if (!phone || !yesNo) {
        state.SkipWithError("the dialog templates do not load");
        return;
    }
    phone->SetDialogText(nullptr, "bench", "確認", "データを読み込みますか？", "はい", "いいえ");
    phone->OpenDialog();
    yesNo->SetDialogData(nullptr, "クイックロードしても\nよろしいですか？", 1, true);
    h.world->StepFrames(90);  // both fully open, the report of the opening long past
    AllocationTally allocations;
    for (auto _ : state) {
        allocations.Step(*h.world);
        OffscreenGl::FinishUntimed(state);
    }
    allocations.Report(state, "allocs_per_frame");
}
BENCHMARK(BM_DialogOpenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
