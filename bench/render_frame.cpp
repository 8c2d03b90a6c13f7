// One 1280x720 story-like frame: 300 sprites and 3,000 glyphs, drawn offscreen by a camera into
// a render target. Reports the CPU time to build and submit the frame (World::Step: layout,
// meshes, sorting, batching and the GL calls) and the draw calls it takes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/AllocationTally.h"
#include "support/BenchScreen.h"
#include "support/OffscreenGl.h"

using namespace platform;

namespace {

constexpr int kSprites = 300;
constexpr int kTexts = 30;
constexpr int kGlyphsPerText = 100;

struct Frame {
    std::unique_ptr<World> world;
    std::vector<SpriteRenderer*> sprites;
    std::vector<Text*> texts;
    Camera* camera = nullptr;
};

std::unique_ptr<Frame> Build() {
    auto f = std::make_unique<Frame>();
    f->world = std::make_unique<World>();
    Screen::SetSize(1280, 720);
    f->camera = BenchScreen::CreateCamera();

    // Sprites from one atlas of four pictures, as portraits, pictures and effects share sheets.
    auto atlas = Texture::Create(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            atlas->SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 128, 255});
        }
    std::shared_ptr<Sprite> pictures[4];
    for (int i = 0; i < 4; ++i) {
        pictures[i] = Sprite::Create(
            atlas, Rect(static_cast<float>(i % 2) * 128, static_cast<float>(i / 2) * 128, 128, 128),
            {0.5f, 0.5f}, 1.0f);
    }
    Random::Seed(7);
    for (int i = 0; i < kSprites; ++i) {
        auto* s = SceneObject::Create("Sprite")->AddComponent<SpriteRenderer>();
        s->SetSprite(pictures[i % 4]);
        s->Owner()->SetLocalPosition({static_cast<float>(Random::Range(-600, 600)),
                                      static_cast<float>(Random::Range(-320, 320)), 0});
        s->Owner()->SetLocalScale({0.5f, 0.5f, 1});
        s->SetSortingOrder(i % 3);
        f->sprites.push_back(s);
    }

    // The interface: a message window's worth of text, 30 blocks of 100 glyphs.
    SceneObject* canvasObject = BenchScreen::CreateCanvas(f->camera);
    const std::string line = "今日はいい天気ですね。Story text 0123456789 あいうえおかきくけこ";
    for (int i = 0; i < kTexts; ++i) {
        SceneObject* o = SceneObject::Create("Text", canvasObject);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta({1200, 24});
        rt->SetAnchoredPosition({0, 340.0f - i * 23.0f});
        auto* t = o->AddComponent<Text>();
        t->SetFontSize(18);
        std::string text;
        // Glyphs only: spaces have none, so count visible glyph characters.
        int glyphs = 0;
        for (size_t pos = 0; glyphs < kGlyphsPerText;) {
            if (pos >= line.size()) pos = 0;
            const size_t start = pos;
            const char32_t c = static_cast<char32_t>(static_cast<unsigned char>(line[pos]));
            pos += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            if (line[start] != ' ') ++glyphs;
            text.append(line, start, pos - start);
        }
        t->SetText(text);
        f->texts.push_back(t);
    }
    f->world->StepFrames(3);  // glyphs rasterised, meshes built, targets made
    return f;
}

void Report(benchmark::State& state, const AllocationTally& allocations) {
    state.counters["draw_calls"] = Graphics::LastFrame().drawCalls;
    state.counters["vertices"] = Graphics::LastFrame().vertices;
    allocations.Report(state, "allocs_per_frame");
}

// Steps the frame on the GL device once an iteration, after `change` has altered it; the driver's
// own drawing is waited out of the timing, as it is not the frame's CPU cost.
template <class Change>
void GlFrames(benchmark::State& state, Change change) {
    OffscreenGl gl(state);
    if (!gl.Ok()) return;
    auto frame = Build();
    AllocationTally allocations;
    for (auto _ : state) {
        change(*frame);
        allocations.Step(*frame->world);
        OffscreenGl::FinishUntimed(state);
    }
    Report(state, allocations);
}

void BM_StaticFrameGl(benchmark::State& state) {
    GlFrames(state, [](Frame&) {});
}
BENCHMARK(BM_StaticFrameGl)->Unit(benchmark::kMicrosecond);

// Every sprite moves and the text reveals one more character per frame, as during a story.
void BM_AnimatedFrameGl(benchmark::State& state) {
    int tick = 0;
    GlFrames(state, [&tick](Frame& frame) {
        ++tick;
        for (size_t i = 0; i < frame.sprites.size(); ++i) {
            SceneObject* o = frame.sprites[i]->Owner();
            Vector3 p = o->LocalPosition();
            p.x += (tick % 2 == 0) ? 1.0f : -1.0f;
            o->SetLocalPosition(p);
        }
        frame.texts[0]->SetMaxVisibleCharacters(tick % kGlyphsPerText);
    });
}
BENCHMARK(BM_AnimatedFrameGl)->Unit(benchmark::kMicrosecond);

// The same static frame on the null backend: the engine's own CPU work without the driver.
void BM_StaticFrameNull(benchmark::State& state) {
    Graphics::UseNullDevice();
    auto frame = Build();
    AllocationTally allocations;
    for (auto _ : state)
        allocations.Step(*frame->world);
    Report(state, allocations);
}
BENCHMARK(BM_StaticFrameNull)->Unit(benchmark::kMicrosecond);

}  // namespace
