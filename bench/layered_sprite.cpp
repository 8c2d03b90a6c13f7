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
#include <optional>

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
#include "support/AllocationTally.h"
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

// On the GL device the driver's drawing is waited out of the timing.
void Frames(benchmark::State& state, bool withRenderer, bool gl) {
    std::optional<OffscreenGl> device;
    if (!OffscreenGl::UseIf(gl, device, state)) return;
    auto world = Build(withRenderer);
    AllocationTally allocations;
    for (auto _ : state) {
        allocations.Step(*world);
        if (gl) OffscreenGl::FinishUntimed(state);
    }
    state.counters["draw_calls"] = Graphics::LastFrame().drawCalls;
    allocations.Report(state, "allocs_per_frame");
}

void BM_FrameWithLayeredSprite(benchmark::State& state) {
    Frames(state, true, false);
}
void BM_FrameWithoutIt(benchmark::State& state) {
    Frames(state, false, false);
}

void BM_FrameWithLayeredSpriteGl(benchmark::State& state) {
    Frames(state, true, true);
}
void BM_FrameWithoutItGl(benchmark::State& state) {
    Frames(state, false, true);
}

}  // namespace

BENCHMARK(BM_FrameWithLayeredSprite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutIt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithLayeredSpriteGl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutItGl)->Unit(benchmark::kMicrosecond);
