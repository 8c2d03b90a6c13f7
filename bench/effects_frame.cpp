// A 1280x720 story frame with three full-screen shader effects (blend colour, blur, chromatic
// aberration) over the classroom picture, a lens mask whose clip plays and a wipe that starts
// again whenever it ends. Reports the CPU time of a frame (World::Step: clips, routines, the
// bridges' material writes, layout, batching and the GL calls), the whole frame with the
// software driver's drawing waited for, and the engine's own work on the null backend.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "motion/effects/BlendColorController.h"
#include "motion/effects/BlurController.h"
#include "motion/effects/ChromaticAberrationController.h"
#include "motion/effects/ISwipeListener.h"
#include "motion/effects/MaskController.h"
#include "motion/effects/SwipeController.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/assets/AssetPaths.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "support/AllocationTally.h"
#include "support/BenchScreen.h"
#include "support/OffscreenGl.h"

using namespace platform;

namespace {

std::string Source(const std::string& path) {
    return std::string(ADV_SOURCE_DIR) + "/" + path;
}

// Starts the wipe again at its end, so that one always runs.
struct Rewipe : ISwipeListener {
    SwipeController* swipe = nullptr;
    void Next() override { swipe->SetMask(SwipeType::Swipe_LtoR_IN, 90); }
    void ClearPictures() override {}
};

struct Frame {
    std::unique_ptr<World> world;
    Rewipe rewipe;
};

SceneObject* FullScreen(const char* name, SceneObject* parent) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->AddComponent<RectTransform>()->SetSizeDelta({1280, 720});
    return o;
}

std::unique_ptr<Frame> Build() {
    auto f = std::make_unique<Frame>();
    f->world = std::make_unique<World>();
    Screen::SetSize(1280, 720);
    AssetPaths::SetDataFolder(Source("data"));
    SceneObject* canvasObject = BenchScreen::CreateCanvas(BenchScreen::CreateCamera());

    auto classroom = Texture::Load(Source("tests/fixtures/render/effects/classroom.png"));
    FullScreen("Background", canvasObject)->AddComponent<RawImage>()->SetTexture(classroom);
    World::ConstructionScope scope(*f->world);
    auto effect = [&](const char* name, const char* shader) {
        SceneObject* o = FullScreen(name, canvasObject);
        auto* image = o->AddComponent<RawImage>();
        image->SetTexture(classroom);
        image->SetMaterial(Material::Create(shader));
        return std::pair{o, image};
    };
    auto [blendObject, blendImage] = effect("Blend", "Effects/BlendColor");
    auto* blend = blendObject->AddComponent<BlendColorController>();
    blend->image = blendImage;
    auto [blurObject, blurImage] = effect("Blur", "Effects/ImageBlur");
    auto* blur = blurObject->AddComponent<BlurController>();
    blur->image = blurImage;
    blur->blur = 3;
    auto [chromaObject, chromaImage] = effect("Chroma", "Effects/ChromaticAberration");
    chromaObject->AddComponent<ChromaticAberrationController>()->image = chromaImage;

    SceneObject* maskObject = FullScreen("Mask", canvasObject);
    auto* maskImage = maskObject->AddComponent<Image>();
    maskImage->SetMaterial(Material::Create("Effects/Mask"));
    maskObject->AddComponent<Animator>()->AddClip(AnimationClip::Load("ScopeIdle"));
    auto* mask = maskObject->AddComponent<MaskController>();
    mask->maskImage = maskImage;
    mask->playOnAwake = true;
    mask->maskType = MaskType::ScopeIdle;

    SceneObject* swipeObject = FullScreen("Swipe", canvasObject);
    auto* swipeImage = swipeObject->AddComponent<Image>();
    swipeImage->SetColor(Color::Black());
    swipeImage->SetMaterial(Material::Create("Effects/Swipe"));
    auto* swipe = swipeObject->AddComponent<SwipeController>();
    swipe->image = swipeImage;
    for (const char* t :
         {"wipe_from_bottom.png", "wipe_from_top.png", "wipe_from_right.png", "wipe_from_left.png"})
        swipe->textures.push_back(Texture::Load(Source(std::string("data/images/effects/") + t)));
    swipe->advMain2 = &f->rewipe;
    f->rewipe.swipe = swipe;
    f->world->StepFrames(0);
    blend->SetEasing(0, 60, 0, 5, 10);
    swipe->SetMask(SwipeType::Swipe_LtoR_IN, 90);
    return f;
}

void Report(benchmark::State& state, const AllocationTally& allocations) {
    state.counters["draw_calls"] = Graphics::LastFrame().drawCalls;
    allocations.Report(state, "allocs_per_frame");
}

// waitForDriver: whether the software driver's drawing counts (the whole frame) or not (the
// frame's CPU cost on this thread).
void GlFrames(benchmark::State& state, bool waitForDriver) {
    OffscreenGl gl(state);
    if (!gl.Ok()) return;
    auto frame = Build();
    frame->world->StepFrames(3);  // programs compiled, targets made
    AllocationTally allocations;
    for (auto _ : state) {
        allocations.Step(*frame->world);
        if (waitForDriver) {
            glFinish();
        } else {
            OffscreenGl::FinishUntimed(state);
        }
    }
    Report(state, allocations);
}

void BM_EffectsFrameCpuGl(benchmark::State& state) {
    GlFrames(state, false);
}
BENCHMARK(BM_EffectsFrameCpuGl)->Unit(benchmark::kMicrosecond);

void BM_EffectsFrameWholeGl(benchmark::State& state) {
    GlFrames(state, true);
}
BENCHMARK(BM_EffectsFrameWholeGl)->Unit(benchmark::kMillisecond);

void BM_EffectsFrameNull(benchmark::State& state) {
    Graphics::UseNullDevice();
    auto frame = Build();
    frame->world->StepFrames(3);
    AllocationTally allocations;
    for (auto _ : state)
        allocations.Step(*frame->world);
    Report(state, allocations);
}
BENCHMARK(BM_EffectsFrameNull)->Unit(benchmark::kMicrosecond);

}  // namespace
