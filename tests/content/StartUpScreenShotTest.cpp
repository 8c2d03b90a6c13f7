// Start-up as it is drawn: the start scene on an offscreen OpenGL ES context of the screen's
// size, compared with reference pictures. A logo in its hold at 16:9 and at both letterbox
// shapes (side bars on a wider screen, top and bottom bars on a narrower one), and the story's
// first render target with the first message of a story started at once.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/Global.h"
#include "content/StoryTrace.h"
#include "content/startup/EntryPoint.h"
#include "content/startup/StartComponents.h"
#include "content/startup/StoryState.h"
#include "engine/AdvMain2.h"
#include "engine/script/compiler/ScenarioCompiler.h"
#include "input/MyInput.h"
#include "platform/assets/Resources.h"
#include "platform/assets/WorkerQueue.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/Image.h"
#include "platform/video/VideoPlayer.h"
#include "presentation/TextWindow2.h"
#include "support/GlContext.h"
#include "support/ImageCompare.h"
#include "support/TempFolder.h"

namespace {

using testsupport::TempFolder;

constexpr std::string_view kStory = R"(*scene_00-01
"はじまり。"
"つぎ。"
*end
)";

// Quarter size, each pixel the mean of its 4x4 block (rows stay bottom-up): small references
// that a glyph's antialiasing or a rounding in the driver does not upset.
std::vector<uint8_t> Reduced(const std::vector<uint8_t>& px, int width, int height) {
    const int w = width / 4, h = height / 4;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 4; ++dy) {
                    for (int dx = 0; dx < 4; ++dx)
                        sum += px[((static_cast<size_t>(y) * 4 + dy) * width + x * 4 + dx) * 4 + c];
                }
                out[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<uint8_t>(sum / 16);
            }
        }
    }
    return out;
}

class StartUpShots : public ::testing::Test {
protected:
    void SetUp() override {
        Tellmark::Tools::ScenarioCompiler compiler;
        compiler.AddSource("story.sks", kStory);
        auto compiled = compiler.Compile();
        ASSERT_TRUE(compiled);
        std::string error;
        ASSERT_TRUE(compiled->WriteTo(content.Path(), error)) << error;
        platform::VideoPlayer::SetLockstep(true);
        platform::WorkerQueue::SetLockstep(true);
    }

    void TearDown() override {
        Unload();
        platform::VideoPlayer::SetLockstep(false);
        platform::WorkerQueue::SetLockstep(false);
        platform::Screen::SetSize(1280, 720);
    }

    void Load() {
        platform::StorageFolders::SetContentPath(content.Path());
        platform::StorageFolders::SetSaveRoot(saves.Path());
        platform::Resources::SetBuiltinFolder(builtin.Path());
        platform::Input::Reset();
        trace.clear();
        StoryTrace::SetSink([this](std::string_view line) { trace.emplace_back(line); });
        state = std::make_unique<StoryState>();
        EntryPoint::UseState(state.get());
        world = std::make_unique<platform::World>();
        platform::Input::Attach(*world);
        StartComponents::RegisterScenes(*world);
        ASSERT_TRUE(world->Scenes().LoadAdditive(EntryPoint::SceneName));
        entry = Global::EntryPoint();
        ASSERT_NE(entry, nullptr);
    }

    void Unload() {
        if (world) MyInput::ChangeContext(MyInput::Context::Adv);
        world.reset();
        state.reset();
        EntryPoint::UseState(nullptr);
        StoryTrace::SetSink({});
        platform::Input::Reset();
        EntryPoint::isStartMovie = false;
        StoryState::Reset();
    }

    bool Traced(std::string_view text) const {
        for (const std::string& line : trace) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    void Expect(const std::string& name, const std::vector<uint8_t>& px, int w, int h) {
        const testsupport::ImageMatch m =
            testsupport::CompareWithReference(name, w / 4, h / 4, Reduced(px, w, h));
        EXPECT_TRUE(m.ok) << m.message;
    }

    TempFolder content;
    TempFolder saves;
    TempFolder builtin;
    std::vector<std::string> trace;
    std::unique_ptr<StoryState> state;
    std::unique_ptr<platform::World> world;
    EntryPoint* entry = nullptr;
};

}  // namespace

TEST_F(StartUpShots, TheFirstLogoInItsHoldAtEachScreenShape) {
    struct Case {
        int w, h;
        const char* name;
    };
    for (const Case& c : {Case{1280, 720, "startup_logo_hold_1280x720"},
                          Case{2400, 1080, "startup_logo_hold_2400x1080"},
                          Case{1024, 768, "startup_logo_hold_1024x768"}}) {
        SCOPED_TRACE(c.name);
        testsupport::GlContext gl{c.w, c.h};
        ASSERT_TRUE(gl.Ok());
        ASSERT_EQ(platform::Screen::Width(), c.w);
        Load();
        for (int i = 0; i < 200 && !Traced("startup logo "); ++i)
            world->Step();
        ASSERT_TRUE(Traced("startup logo ")) << "no logo";
        // Past the one-second fade-in, half a second into the hold.
        world->StepFrames(EntryPoint::LogoFadeFrames + 30);
        ASSERT_FLOAT_EQ(entry->logo->GetColor().a, 1.0f);
        Expect(c.name, platform::Graphics::ReadScreenPixels({0, 0, c.w, c.h}), c.w, c.h);
        Unload();
    }
}

TEST_F(StartUpShots, TheFirstTargetHoldsTheStoryWithItsMessage) {
    testsupport::GlContext gl{1280, 720};
    ASSERT_TRUE(gl.Ok());
    Load();
    entry->immediateStart = true;
    entry->startLabel = "scene_00-01";
    for (int i = 0; i < 200 && !entry->Done(); ++i)
        world->Step();
    ASSERT_TRUE(entry->Done());
    TextWindow2* window = Global::Adv()->textWindow.Get();
    for (int i = 0; i < 200 && !(window->textWait && window->textEnd); ++i)
        world->Step();
    ASSERT_TRUE(window->textEnd) << "the first line is not revealed";
    world->Step();
    const auto& first = entry->First();
    ASSERT_TRUE(first);
    Expect("startup_first_rt_message", first->ReadPixels(), first->Width(), first->Height());
}
