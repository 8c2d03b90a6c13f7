// One 1280x720 story frame as the player sees it, drawn offscreen: a background and a still
// cross-fading, three portraits blinking (one moving its mouth with a playing voice), a message
// being revealed one character per frame and the colour mask fading. Reports the CPU time of
// the frame (World::Step with the driver's own drawing waited out of the timing) and the whole
// frame with the software driver's drawing (glFinish inside the timing).
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/AssetLoader.h"
#include "content/startup/StoryState.h"
#include "engine/GameComponents.h"
#include "platform/app/Window.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/Mask2.h"
#include "presentation/Person2.h"
#include "presentation/Picture2.h"
#include "presentation/StoryAssets.h"
#include "support/AllocationTally.h"
#include "support/OffscreenGl.h"

using namespace platform;

namespace {

// A picture with some structure, so the driver samples real texels.
std::shared_ptr<Sprite> Picture(int w, int h, uint8_t tint, Vector2 pivot = {0.5f, 0.5f}) {
    auto t = Texture::Create(w, h);
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / w);
            p[1] = static_cast<uint8_t>(y * 255 / h);
            p[2] = tint;
            p[3] = 255;
        }
    }
    t->SetPixels(0, 0, w, h, pixels.data());
    t->Apply();
    return Sprite::Create(t, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot, 100);
}

struct Frame {
    std::unique_ptr<Mixer> mixer;
    std::unique_ptr<World> world;
    Picture2* background = nullptr;
    Picture2* still = nullptr;
    Mask2* mask = nullptr;
    Text* message = nullptr;
    std::shared_ptr<RenderTarget> target;
    int tick = 0;
    int pictureToggle = 0;
};

std::unique_ptr<Frame> Build() {
    auto f = std::make_unique<Frame>();
    f->mixer = std::make_unique<Mixer>();
    f->mixer->UseFrameClock();
    f->world = std::make_unique<World>();
    GameComponents::Register();  // the story screen's template names the game's components
    Screen::SetSize(1280, 720);
    Random::Seed(3);
    AssetLoader::pictureIDs = {"bg_02a-教室（昼）", "bg_02b-教室（夕方）", "cg_01-01_01",
                               "cg_01-01_02"};

    // The sprites the layers ask for: two backgrounds, two stills, bodies and face parts.
    static std::vector<std::shared_ptr<Sprite>> pictures;
    pictures = {Picture(1280, 720, 40), Picture(1280, 720, 90), Picture(1280, 720, 160),
                Picture(1280, 720, 220)};
    static std::shared_ptr<Sprite> body = Picture(480, 700, 200, {0.5f, 0});
    static std::shared_ptr<Sprite> part = Picture(64, 24, 30, {0.5f, -24.0f});
    StoryAssets::Source s;
    s.loadPicture = [](int32_t id) { return pictures[static_cast<size_t>(id - 1) % 4]; };
    s.loadBody = [](int32_t) { return body; };
    s.loadEye = [](int32_t, int32_t, int32_t, int32_t) { return part; };
    s.loadMouth = [](int32_t, int32_t, int32_t, int32_t) { return part; };
    s.personOfBody = [](int32_t id) { return id; };
    s.poseOfBody = [](int32_t) { return 1; };
    s.sizeOfBody = [](int32_t) { return 1; };
    s.armOfBody = [](int32_t) { return 1; };
    StoryAssets::SetSource(std::move(s));

    SceneObject* root = Template::Load("StoryScreen").Instantiate(nullptr);
    f->target = RenderTarget::Create(1280, 720);
    for (const char* camera : {"MainCamera", "EffectCamera"})
        root->Find(camera)->GetComponent<Camera>()->SetTargetTexture(f->target);
    f->background = root->Find("Background")->GetComponent<Picture2>();
    f->still = root->Find("Still")->GetComponent<Picture2>();
    f->mask = root->Find("BackEffectCanvas/Mask")->GetComponent<Mask2>();
    f->world->Step();

    f->background->Show(0, 1);
    for (int person = 1; person <= 3; ++person) {
        Person2::Show(person);
        Person2::Fade(0);
        Person2::Pos(-300 + 300 * (person - 1), 0);
    }
    // A voice for the middle one.
    std::vector<float> tone(48000);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.4f * std::sin(static_cast<float>(i) * 0.06f) *
                  std::sin(static_cast<float>(i) * 0.0004f);
    auto* voice = SceneObject::Create("Voice")->AddComponent<AudioSource>();
    voice->SetClip(AudioClip::FromSamples("voice", 1, tone));
    voice->SetLoop(true);
    voice->Play();
    Person2::SetVoice(2, voice);

    // A message of three lines revealed one character a frame.
    SceneObject* canvasObject = SceneObject::Create("Window");
    RectTransform::Ensure(canvasObject);
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(root->Find("EffectCamera")->GetComponent<Camera>());
    canvas->SetSortingOrder(10);
    SceneObject* textObject = SceneObject::Create("Text", canvasObject);
    auto* rt = textObject->AddComponent<RectTransform>();
    rt->SetSizeDelta({1100, 140});
    rt->SetAnchoredPosition({0, -270});
    f->message = textObject->AddComponent<Text>();
    f->message->SetFontSize(30);
    f->message->SetText(
        "潮風が頬をなでていく。港町に朝が来た。窓の外で、かもめが鳴いている。\n"
        "今日は港へ行ってみるつもり。灯台の下で待っていると、彼は言った。\n"
        "坂道を下りはじめると、遠くで汽笛が三度鳴った。");
    f->message->SetMaxVisibleCharacters(0);
    f->world->AddHook(World::Phase::PreUpdate, [m = f->mixer.get()] { m->Update(); });
    f->world->StepFrames(3);
    return f;
}

void Advance(Frame& f);

// A story that has been running a while: every glyph met, every buffer at its size.
void WarmUp(Frame& f) {
    for (int i = 0; i < 240; ++i) {
        Advance(f);
        f.world->Step();
    }
}

// The story's side of the frame: the text shows one more character, the still cross-fades
// every 90 frames and the mask fades in over 120 frames, again and again.
void Advance(Frame& f) {
    ++f.tick;
    f.message->SetMaxVisibleCharacters(f.tick % 100);
    if (f.tick % 90 == 1) {
        f.pictureToggle ^= 1;
        f.still->Show(60, 3 + f.pictureToggle);
    }
    if (f.tick % 120 == 1) {
        f.mask->Mode(Mask2::AdvMask::Black);
        f.mask->Show(240, true, nullptr);  // half-way at most: the frame keeps the screen
    }
}

void Report(benchmark::State& state, long allocations, long steadyAllocations) {
    state.counters["draw_calls"] = Graphics::LastFrame().drawCalls;
    state.counters["allocs_per_frame"] =
        AllocationTally::PerIteration(state, static_cast<double>(allocations));
    // Frames in which no fade or caption starts: what a frame costs in between.
    state.counters["steady_allocs"] = static_cast<double>(steadyAllocations);
}

template <bool WithDriver>
void StoryFrame(benchmark::State& state) {
    OffscreenGl gl(state);
    if (!gl.Ok()) return;
    auto frame = Build();
    WarmUp(*frame);
    long allocations = 0, steady = 0;
    for (auto _ : state) {
        const int64_t before = AllocationCounter::Count();
        Advance(*frame);
        frame->world->Step();
        if constexpr (WithDriver) glFinish();
        const long made = static_cast<long>(AllocationCounter::Count() - before);
        allocations += made;
        if (frame->tick % 90 != 1 && frame->tick % 120 != 1) steady += made;
        if constexpr (!WithDriver) OffscreenGl::FinishUntimed(state);
    }
    Report(state, allocations, steady);
    frame.reset();
    StoryState::Reset();
}

void BM_StoryFrameCpu(benchmark::State& state) {
    StoryFrame<false>(state);
}
BENCHMARK(BM_StoryFrameCpu)->Unit(benchmark::kMicrosecond);

void BM_StoryFrameWhole(benchmark::State& state) {
    StoryFrame<true>(state);
}
BENCHMARK(BM_StoryFrameWhole)->Unit(benchmark::kMicrosecond);

}  // namespace
