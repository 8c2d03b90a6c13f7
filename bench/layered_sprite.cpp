// One layered sprite renderer: a 512x768 base and six layers, re-recorded every frame and
// drawn through its temporary target into a 1280x720 camera target. Reports the CPU time of a
// frame with it, of the same frame without it (the difference is the renderer's cost; the goal
// is under 0.1 ms), and what a frame allocates (the goal is none). The goal is measured on the
// null device: the CPU side (recording, the list's run, batching) without the driver's drawing.
// The same frames also run on the GL device, with the driver's drawing waited out of the timing
// by glFinish (a software driver's worker threads still count in the CPU column there).
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "presentation/MySpriteRenderer.h"
#include "support/AllocationCounter.h"
#include "support/OffscreenGl.h"

using namespace platform;

namespace {

int kLayers = getenv("LAYERS") ? atoi(getenv("LAYERS")) : 6;

std::shared_ptr<Sprite> Layer(int width, int height, uint8_t shade) {
    auto texture = Texture::Create(width, height);
    for (int y = 0; y < height; y += 8)
        for (int x = 0; x < width; x += 8)
            texture->SetPixel(x, y, {shade, 80, 200, 255});
    texture->Apply();
    return Sprite::Create(texture, 100);
}

std::unique_ptr<World> Build(bool withRenderer) {
    auto world = std::make_unique<World>();
    Screen::SetSize(1280, 720);
    SceneObject* camObject = SceneObject::Create("Camera");
    camObject->SetLocalPosition({0, 0, -10});
    auto* camera = camObject->AddComponent<Camera>();
    camera->SetOrthographicSize(3.6f);
    camera->SetTargetTexture(RenderTarget::Create(1280, 720));
    if (withRenderer) {
        SceneObject* o = SceneObject::Create("Character");
        o->SetActive(false);
        auto* r = o->AddComponent<MySpriteRenderer>();
        r->firstPass = Material::Create("Sprites/LayerBase");
        r->secondPass = Material::Create("Sprites/LayerOver");
        r->lastPass = Material::Create("Sprites/LayerFinal");
        r->baseSprite = Layer(512, 768, 200);
        for (int i = 0; i < kLayers; ++i)
            r->additionalSprites.push_back(Layer(512, 768, 40 * i));
        r->alpha = 0.5f;
        o->SetActive(true);
    }
    world->StepFrames(3);  // targets made, shaders compiled, slots warm
    return world;
}

void Frames(benchmark::State& state, bool withRenderer) {
    Graphics::UseNullDevice();
    auto world = Build(withRenderer);
    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = AllocationCounter::Count();
        world->Step();
        allocations += AllocationCounter::Count() - before;
    }
    state.counters["draw_calls"] = Graphics::LastFrame().drawCalls;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void GlFrames(benchmark::State& state, bool withRenderer) {
    std::unique_ptr<Window> window;
    if (!OffscreenGl::Open(window, 1280, 720)) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    auto world = Build(withRenderer);
    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = AllocationCounter::Count();
        world->Step();
        allocations += AllocationCounter::Count() - before;
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = Graphics::LastFrame().drawCalls;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<int64_t>(1, state.iterations()));
    world.reset();
    Graphics::UseNullDevice();
}

void BM_FrameWithLayeredSprite(benchmark::State& state) {
    Frames(state, true);
}
void BM_FrameWithoutIt(benchmark::State& state) {
    Frames(state, false);
}

void BM_FrameWithLayeredSpriteGl(benchmark::State& state) {
    GlFrames(state, true);
}
void BM_FrameWithoutItGl(benchmark::State& state) {
    GlFrames(state, false);
}

}  // namespace

BENCHMARK(BM_FrameWithLayeredSprite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutIt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithLayeredSpriteGl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutItGl)->Unit(benchmark::kMicrosecond);
