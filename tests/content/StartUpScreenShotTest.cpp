// Start-up as it is drawn: the start scene on an offscreen OpenGL ES context of the screen's
// size, compared with reference pictures. A logo in its hold at 16:9 and at both letterbox
// shapes (side bars on a wider screen, top and bottom bars on a narrower one), the story's
// first render target with the first message of a story started at once, and the layers the
// screen stacks over the story: the log opened over a timed choice covers it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "StartSceneFixture.h"
#include "content/Global.h"
#include "content/SaveDataScreenShot.h"
#include "content/StoryTrace.h"
#include "content/startup/EntryPoint.h"
#include "content/startup/StartComponents.h"
#include "content/startup/StoryState.h"
#include "engine/AdvMain2.h"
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
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Selectable.h"
#include "platform/video/VideoPlayer.h"
#include "presentation/Backlog.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/LimitedChoice.h"
#include "presentation/TextWindow2.h"
#include "support/GlContext.h"
#include "support/ImageCompare.h"
#include "support/TempFolder.h"

namespace {

using testsupport::TempFolder;

constexpr std::string_view kStory = R"(*scene_00-01
"はじまり。"
"つぎ。"
timedselect 8
choice "黙っている" scene_00-03 delay=1
choice "答える" scene_00-02
choice "聞き返す" scene_00-02
endselect
*scene_00-02
"答えた。"
*scene_00-03
"時間切れ。"
*end
)";

// The brightest channel value of a screen rectangle (x0, y0 up to but not including x1, y1, rows
// bottom-up).
int Brightest(const std::vector<uint8_t>& px, int width, int x0, int y0, int x1, int y1) {
    int most = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const testsupport::Pixel p = testsupport::At(px, width, x, y);
            most = std::max({most, p.r, p.g, p.b});
        }
    }
    return most;
}

class StartUpShots : public StartSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CompileStory(kStory));
        platform::VideoPlayer::SetLockstep(true);
        platform::WorkerQueue::SetLockstep(true);
    }

    void TearDown() override {
        Unload();
        platform::VideoPlayer::SetLockstep(false);
        platform::WorkerQueue::SetLockstep(false);
        platform::Screen::SetSize(1280, 720);
    }

    // Each load starts with a fresh trace.
    void Load() {
        UseFolders();
        platform::Input::Reset();
        trace.clear();
        SetTrace();
        StartSceneTest::Load();
    }

    void Unload() {
        StartSceneTest::Unload();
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

    // The quarter-size picture against its reference.
    void Expect(const std::string& name, const std::vector<uint8_t>& px, int w, int h) {
        int qw = 0, qh = 0;
        const std::vector<uint8_t> small = testsupport::QuarterSize(px, w, h, qw, qh);
        const testsupport::ImageMatch m = testsupport::CompareWithReference(name, qw, qh, small);
        EXPECT_TRUE(m.ok) << m.message;
    }

    // The story started at once at its first label, up to the first frame of its message window.
    void StartTheStory() {
        entry->immediateStart = true;
        entry->startLabel = "scene_00-01";
        for (int i = 0; i < 200 && !entry->Done(); ++i)
            world->Step();
        ASSERT_TRUE(entry->Done());
        window = Global::Adv()->textWindow.Get();
        ASSERT_NE(window, nullptr);
    }

    TextWindow2* window = nullptr;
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

// A plain story frame goes straight to the screen; a frame that needs the story's target (here
// for a save thumbnail) draws it there, and both show the same picture.
TEST_F(StartUpShots, TheFirstTargetHoldsTheStoryWithItsMessage) {
    testsupport::GlContext gl{1280, 720};
    ASSERT_TRUE(gl.Ok());
    Load();
    ASSERT_NO_FATAL_FAILURE(StartTheStory());
    for (int i = 0; i < 200 && !(window->textWait && window->textEnd); ++i)
        world->Step();
    ASSERT_TRUE(window->textEnd) << "the first line is not revealed";
    world->Step();
    const auto& first = entry->First();
    ASSERT_TRUE(first);
    const int w = first->Width(), h = first->Height();
    ASSERT_EQ(w, platform::Screen::Width());
    ASSERT_TRUE(SaveDataScreenShot::instance);
    const int copies = SaveDataScreenShot::instance->CopyCount();
    Expect("startup_first_rt_message", platform::Graphics::ReadScreenPixels({0, 0, w, h}), w, h);
    SaveDataScreenShot::TakePicture();
    world->Step();
    ASSERT_EQ(SaveDataScreenShot::instance->CopyCount(), copies + 1) << "no thumbnail was taken";
    Expect("startup_first_rt_message", first->ReadPixels(), w, h);
    Expect("startup_first_rt_message", platform::Graphics::ReadScreenPixels({0, 0, w, h}), w, h);
}

// The log opened during a timed choice covers the choice: the choice belongs to the story's
// interface, so it lies under the log's shade and is blurred with the rest of the story, where
// it used to be drawn over the log. The two screens are also the references for the timed
// choice with half its ring lit and for the log's look, its question row over the blurred story.
TEST_F(StartUpShots, TheLogOpenedDuringATimedChoiceCoversIt) {
    constexpr int W = 1280, H = 720;
    testsupport::GlContext gl{W, H};
    ASSERT_TRUE(gl.Ok());
    Load();
    ASSERT_NO_FATAL_FAILURE(StartTheStory());
    for (int i = 0; i < 600 && !Traced("choice show timed"); ++i) {
        platform::Input::Keys().SetHeld(platform::Key::Return, window->textWait);
        world->Step();
        platform::Input::Keys().SetHeld(platform::Key::Return, false);
        world->Step();
    }
    ASSERT_TRUE(Traced("choice show timed")) << "the timed choice does not show";
    // Twelve segments over eight seconds: half the ring is lit once the sixth has lit.
    for (int i = 0; i < 600 && !Traced("choice ring 5"); ++i)
        world->Step();
    ASSERT_TRUE(Traced("choice ring 5"));
    world->Step();
    ChoiceMenuManager* choices = Global::Adv()->choice.Get();
    ASSERT_NE(choices, nullptr);
    LimitedChoice* choice = choices->Owner()->GetComponentInChildren<LimitedChoice>();
    ASSERT_NE(choice, nullptr);
    ASSERT_FALSE(choice->limitedButtons.empty());

    // The first button's rectangle on the screen, a little inside its edges.
    platform::Selectable* button = choice->limitedButtons.front().Get();
    ASSERT_NE(button, nullptr);
    platform::Canvas* canvas = button->Owner()->GetComponentInParent<platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const platform::Camera* camera = canvas->RootCanvas()->EventCamera();
    const auto corners = platform::RectTransform::Ensure(button->Owner())->GetWorldCorners();
    const platform::Vector2 low =
        platform::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const platform::Vector2 high =
        platform::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    const int x0 = std::clamp(static_cast<int>(low.x) + 4, 0, W);
    const int y0 = std::clamp(static_cast<int>(low.y) + 4, 0, H);
    const int x1 = std::clamp(static_cast<int>(high.x) - 4, 0, W);
    const int y1 = std::clamp(static_cast<int>(high.y) - 4, 0, H);
    ASSERT_GT(x1 - x0, 20);
    ASSERT_GT(y1 - y0, 10);

    const auto shown = platform::Graphics::ReadScreenPixels({0, 0, W, H});
    // The button's white text.
    EXPECT_GT(Brightest(shown, W, x0, y0, x1, y1), 200);
    Expect("timed_choice_half_ring", shown, W, H);

    MyInput::ChangeContext(MyInput::Context::Log);
    Backlog* log = Global::Backlog();
    ASSERT_NE(log, nullptr);
    log->Show();
    world->StepFrames(10);
    ASSERT_TRUE(log->IsShown());
    const auto covered = platform::Graphics::ReadScreenPixels({0, 0, W, H});
    // Under the log's shade nothing of the story comes near white.
    EXPECT_LT(Brightest(covered, W, x0, y0, x1, y1), 140) << "the choice is drawn over the log";
    Expect("backlog_over_timed_choice", covered, W, H);
}
