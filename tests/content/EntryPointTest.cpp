// The start scene as the program loads it: the entry object's creation, its start routine with
// the letterbox, the scenes and the render targets, and the logos and title movie up to the
// title's first GAME START.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "StartSceneFixture.h"
#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "content/ContentsDatabase.h"
#include "content/EnvironmentData.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/MovieDatabase.h"
#include "content/SaveDataScreenShot.h"
#include "content/StoryTrace.h"
#include "content/startup/EntryPoint.h"
#include "content/startup/StartComponents.h"
#include "content/startup/StoryState.h"
#include "engine/AdvMain2.h"
#include "input/MyInput.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/ResourceResolver.h"
#include "platform/assets/Resources.h"
#include "platform/assets/WorkerQueue.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "presentation/Mask2.h"
#include "presentation/TextWindow2.h"
#include "support/MediaFixtures.h"
#include "support/TempFolder.h"

namespace {

using testsupport::TempFolder;

constexpr std::string_view kStory = R"(*scene_00-01
"はじまり。"
"つぎ。"
*end
)";

class StartUp : public StartSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CompileStory(kStory));
        UseFolders();
        platform::Screen::SetSize(1280, 720);
        platform::Input::Reset();
        // As in a headless run: movies advance with the frames, not with the decoder's speed.
        platform::VideoPlayer::SetLockstep(true);
        platform::WorkerQueue::SetLockstep(true);
        SetTrace();
    }

    void TearDown() override {
        Unload();
        StoryTrace::SetSink({});
        platform::Input::Reset();
        EntryPoint::isStartMovie = false;
        platform::Screen::SetSize(1280, 720);
        platform::VideoPlayer::SetLockstep(false);
        platform::WorkerQueue::SetLockstep(false);
        StoryState::Reset();
    }

    // The first start has been made before (a later launch).
    void MarkFirstStart() {
        testsupport::MediaFixtures::WriteText(saves / "glb", R"({"firstStart":{"isOpen":true}})");
    }

    // A small title movie among the built-in resources.
    void WriteTitleMovie(double seconds) {
        ASSERT_TRUE(
            testsupport::MediaFixtures::WriteMovie(builtin / "mv_03-title.mp4", 64, 36, seconds));
    }

    void Step(int frames = 1) { world->StepFrames(frames); }
    int64_t Frame() const { return platform::Time::FrameCount(); }
    // Steps until the entry object is done (or has failed), at most `frames` frames.
    void StepUntilDone(int frames) {
        for (int i = 0; i < frames && !entry->Done() && !entry->Failed(); ++i)
            Step();
    }
    // Ok down for one frame, then up for one.
    void TapOk() {
        platform::Input::Keys().SetHeld(platform::Key::Return, true);
        Step();
        platform::Input::Keys().SetHeld(platform::Key::Return, false);
        Step();
    }
    // Frame of the first trace line that begins with the text; -1 when none.
    int64_t FrameOf(std::string_view text) const {
        for (const std::string& line : trace) {
            const size_t space = line.find(' ');
            if (line.compare(space + 1, text.size(), text) == 0)
                return std::stoll(line.substr(0, space));
        }
        return -1;
    }
    int Count(std::string_view text) const {
        int n = 0;
        for (const std::string& line : trace)
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    float LogoAlpha() const { return entry->logo->GetColor().a; }
};

}  // namespace

TEST_F(StartUp, CreationRegistersAndReadsTheRecordsAndKeepsItsObjects) {
    // Options, progress and play state are read in the creation step; the options' key
    // assignment is then applied to the story context.
    testsupport::MediaFixtures::WriteText(saves / "env",
                                          R"({"optionSystemData":{"textWindowAlpha":3}})");
    MarkFirstStart();
    Load();
    ASSERT_NE(Global::instance, nullptr);
    EXPECT_EQ(Global::instance->entryPoint.Get(), entry);
    EXPECT_EQ(Global::StartUp(), entry);
    ASSERT_NE(ContentsDatabase::instance, nullptr);
    ASSERT_NE(MovieDatabase::instance, nullptr);
    EXPECT_TRUE(GlobalData::FirstStart().isOpen);
    EXPECT_EQ(EnvironmentData::OptionSystemData().textWindowAlpha, 3);
    // Nothing of the story exists before the start routine's first frame has passed.
    EXPECT_EQ(Global::Adv(), nullptr);
    // The event module, the entry object, the main camera and the global canvas survive a
    // single load of another scene.
    world->Scenes().Register("Other", [](platform::Scene&) {});
    ASSERT_TRUE(world->Scenes().LoadSingle("Other"));
    EXPECT_NE(Global::EntryPoint(), nullptr);
    EXPECT_TRUE(entry->mainCamera);
    EXPECT_TRUE(entry->globalUi);
    EXPECT_TRUE(entry->myInputModule);
}

TEST_F(StartUp, TheStartRoutineLoadsTheScenesAndHandsOutTheRenderTargets) {
    Load();
    Step();
    EXPECT_EQ(Global::Adv(), nullptr);
    // Until the targets are handed out, the loaded scenes' cameras draw nothing (they would draw
    // onto the screen); only the entry object's own camera does.
    for (int i = 0; i < 60 && FrameOf("startup scene SampleScene") < 0; ++i)
        Step();
    ASSERT_NE(Global::Adv(), nullptr);
    EXPECT_EQ(platform::Camera::AllCameras(),
              (std::vector<platform::Camera*>{entry->mainCamera.Get()}));
    StepUntilDone(60);
    ASSERT_FALSE(entry->Failed()) << entry->Failure();
    const std::vector<std::string> scenes{"startup scene adv_main", "startup scene SampleScene",
                                          "startup scene menu"};
    std::vector<std::string> seen;
    for (const std::string& line : trace) {
        if (line.find("startup scene") != std::string::npos)
            seen.push_back(line.substr(line.find(' ') + 1));
    }
    EXPECT_EQ(seen, scenes);
    AdvMain2* adv = Global::Adv();
    ASSERT_NE(adv, nullptr);
    ASSERT_TRUE(entry->First() && entry->Second() && entry->GlowTarget());
    EXPECT_EQ(entry->First()->Name(), "first RT");
    EXPECT_EQ(entry->Second()->Name(), "second RT");
    EXPECT_EQ(entry->GlowTarget()->Name(), "glow RT");
    for (const auto& target : {entry->First(), entry->Second(), entry->GlowTarget()}) {
        EXPECT_EQ(target->Width(), 1280);
        EXPECT_EQ(target->Height(), 720);
    }
    // Every story camera draws into the first target; the menu cameras into the second; the
    // screenshot taker copies the first.
    ASSERT_FALSE(adv->cameras.empty());
    for (const auto& camera : adv->cameras) {
        EXPECT_EQ(camera->TargetTexture(), entry->First());
        EXPECT_TRUE(camera->IsActiveAndEnabled());
    }
    EXPECT_FLOAT_EQ(adv->cameras.front()->OrthographicSize(), 270.0f);
    ASSERT_NE(MenuManager::Instance(), nullptr);
    for (const auto& camera : MenuManager::Instance()->cameras) {
        EXPECT_EQ(camera->TargetTexture(), entry->Second());
        EXPECT_TRUE(camera->IsActiveAndEnabled());
    }
    EXPECT_EQ(MenuManager::Instance()->glowTexture, entry->GlowTarget());
    EXPECT_EQ(SaveDataScreenShot::First(), entry->First().get());
    // The loading indicator turned while loading and stops with the component.
    EXPECT_FALSE(entry->Enabled());
    EXPECT_FALSE(entry->loadingIndicator->ActiveSelf());
}

TEST_F(StartUp, ASceneThatCannotBeLoadedStopsStartUpWithTheReason) {
    Load();
    entry->menuSceneName = "NoSuchScene";
    StepUntilDone(60);
    ASSERT_TRUE(entry->Failed());
    EXPECT_NE(entry->Failure().find("NoSuchScene"), std::string::npos);
    EXPECT_NE(entry->err->GetText().find("NoSuchScene"), std::string::npos);
    EXPECT_FALSE(entry->loadingIndicator->ActiveSelf());
    EXPECT_GE(FrameOf("startup failed"), 0);
    // The scenes loaded before keep their cameras as they were made.
    ASSERT_NE(Global::Adv(), nullptr);
    for (const auto& camera : Global::Adv()->cameras)
        EXPECT_TRUE(camera->IsActiveAndEnabled());
}

// A package list that is cut off ends the start with its name, instead of the loading screen
// waiting for archives that will never be listed.
TEST_F(StartUp, APackageListThatIsNotJsonStopsStartUpAndNamesIt) {
    testsupport::MediaFixtures::WriteText(content / AssetBundleManager::ListFileName,
                                          "{\"chapter\": ");
    Load();
    StepUntilDone(120);
    ASSERT_TRUE(entry->Failed());
    EXPECT_NE(entry->Failure().find(AssetBundleManager::ListFileName), std::string::npos);
    EXPECT_NE(entry->err->GetText().find(AssetBundleManager::ListFileName), std::string::npos);
    EXPECT_FALSE(entry->loadingIndicator->ActiveSelf());
    EXPECT_EQ(FrameOf("startup scene"), -1) << "no scene is loaded after it";
}

TEST_F(StartUp, FirstLaunchShowsEveryLogoInFullAndIgnoresOk) {
    Load();
    for (int i = 0; i < 30 && FrameOf("startup logo logo_studio") < 0; ++i)
        Step();
    const int64_t first = FrameOf("startup logo logo_studio");
    ASSERT_GE(first, 0);
    // Fade in over 60 frames (alpha f/60), hold 120, fade out 60; Ok does nothing.
    struct Check {
        int frame;  // frames after the logo was shown
        float alpha;
    };
    // Ok goes down on every other frame; the first launch does not look at it.
    int offset = 0;
    for (const Check& c : {Check{0, 0.0f}, Check{30, 0.5f}, Check{59, 59.0f / 60}, Check{60, 1.0f},
                           Check{150, 1.0f}, Check{181, 59.0f / 60}, Check{210, 0.5f}}) {
        for (; offset < c.frame; ++offset) {
            platform::Input::Keys().SetHeld(platform::Key::Return, offset % 2 == 0);
            Step();
        }
        SCOPED_TRACE(c.frame);
        EXPECT_NEAR(LogoAlpha(), c.alpha, 1e-4);
    }
    platform::Input::Keys().SetHeld(platform::Key::Return, false);
    StepUntilDone(400);
    EXPECT_EQ(FrameOf("startup logo logo_engine") - first, 240);
    EXPECT_EQ(Count("startup logo skipped"), 0);
    // No title movie in the content: the title follows at once, with the theme.
    EXPECT_GE(FrameOf("startup title"), 0);
    EXPECT_FALSE(EntryPoint::isStartMovie);
    EXPECT_EQ(MenuManager::Instance()->Current(), MenuManager::MenuKind::TopMenu);
}

TEST_F(StartUp, LaterLaunchOkInAHoldEndsThatLogoOnly) {
    MarkFirstStart();
    Load();
    StepUntilDone(1);
    while (FrameOf("startup logo logo_studio") < 0)
        Step();
    Step(100);  // into the hold
    TapOk();
    const int64_t skipped = FrameOf("startup logo skipped");
    ASSERT_GE(skipped, 0);
    EXPECT_EQ(FrameOf("startup logo logo_engine"), skipped);
    // The next logo starts from its fade-in (one frame of it has passed with the release).
    Step(29);
    EXPECT_NEAR(LogoAlpha(), 30.0f / 60, 1e-4);
}

TEST_F(StartUp, LaterLaunchOkInTheMovieJumpsToTheTitleWithTheTheme) {
    MarkFirstStart();
    WriteTitleMovie(4.0);
    Load();
    while (FrameOf("startup movie") < 0 && !entry->Failed())
        TapOk();
    ASSERT_FALSE(entry->Failed()) << entry->Failure();
    Step(20);
    ASSERT_EQ(FrameOf("startup title"), -1);
    EXPECT_TRUE(EntryPoint::isStartMovie);
    TapOk();
    const int64_t title = FrameOf("startup title");
    EXPECT_GE(title, Frame() - 2);
    EXPECT_EQ(FrameOf("startup theme"), title);
    EXPECT_FALSE(EntryPoint::isStartMovie);
    EXPECT_EQ(MenuManager::Instance()->Current(), MenuManager::MenuKind::TopMenu);
}

TEST_F(StartUp, AMoviePast1800FramesStartsTheThemeOnce) {
    MarkFirstStart();
    WriteTitleMovie(31.0);
    Load();
    while (FrameOf("startup movie") < 0 && !entry->Failed())
        TapOk();
    const int64_t movie = FrameOf("startup movie");
    StepUntilDone(2400);
    ASSERT_TRUE(entry->Done()) << ::testing::PrintToString(trace);
    // The counter starts at 1 in the movie's first frame and the theme comes when it passes
    // 1800.
    EXPECT_EQ(FrameOf("startup theme") - movie, 1799);
    EXPECT_EQ(Count("startup theme"), 1);
    EXPECT_GT(FrameOf("startup title") - movie, 1800);
}

TEST_F(StartUp, TheFirstGameStartOnTheTitleStartsTheStory) {
    Load();
    StepUntilDone(1000);
    ASSERT_TRUE(entry->Done());
    ASSERT_FALSE(GlobalData::FirstStart().isOpen);
    // The title's opening motions hand the menu input over; GAME START shows the help picture
    // (after the loading dialog, when there are archives to open), which a tap after its fade
    // and a second ends.
    Step(30);
    TapOk();
    for (int i = 0; i < 300 && FrameOf("title help show") < 0; ++i)
        Step();
    ASSERT_GE(FrameOf("title help show"), 0);
    Step(80);
    EXPECT_FALSE(GlobalData::FirstStart().isOpen);
    TapOk();
    Step(62);
    EXPECT_TRUE(GlobalData::FirstStart().isOpen);
    EXPECT_GE(FrameOf("startup gamestart scene_00-01"), 0);
    EXPECT_GE(FrameOf("start scene_00-01"), 0);
    Step(5);
    EXPECT_GE(FrameOf("message 1 "), 0);
    // The progress was written with the first start.
    std::string glb;
    ASSERT_TRUE(platform::File::ReadAllText(saves / "glb", glb));
    EXPECT_NE(glb.find("\"firstStart\":{\"isOpen\":true"), std::string::npos) << glb;
}

TEST_F(StartUp, ImmediateStartRunsTheStoryAtTheLabel) {
    // Asked for every picture before the data folder is: counts the logos' readings.
    struct LogoReads : platform::ResourceResolver {
        int reads = 0;
        std::shared_ptr<platform::Texture> LoadTexture(std::string_view path) override {
            reads += path.find("logo") != std::string_view::npos ? 1 : 0;
            return nullptr;
        }
    };
    auto logoReads = std::make_shared<LogoReads>();
    platform::Resources::PushResolver(logoReads);
    struct Pop {
        std::shared_ptr<platform::ResourceResolver> resolver;
        ~Pop() { platform::Resources::RemoveResolver(resolver); }
    } pop{logoReads};
    Load();
    entry->immediateStart = true;
    entry->startLabel = "scene_00-01";
    // Nothing of the loading picture is drawn while the story loads.
    Step();
    EXPECT_FALSE(entry->globalUi->Enabled());
    StepUntilDone(60);
    ASSERT_TRUE(entry->Done());
    EXPECT_EQ(Count("startup logo"), 0);
    EXPECT_EQ(logoReads->reads, 0);
    EXPECT_GE(FrameOf("start scene_00-01"), 0);
    EXPECT_FALSE(entry->globalUi->Enabled());
    // The first line is set in the frame of the start, and the story's cameras draw that
    // frame: no frame of an empty story comes first.
    EXPECT_EQ(FrameOf("message 1 "), FrameOf("start scene_00-01"));
    EXPECT_EQ(Frame(), FrameOf("start scene_00-01"));
    ASSERT_NE(Global::Adv(), nullptr);
    TextWindow2* window = Global::Adv()->textWindow.Get();
    ASSERT_TRUE(window && window->windowText);
    EXPECT_EQ(window->windowText->GetText(), "はじまり。");
    // The colour mask's instant hide has been carried out, not left for the next frame.
    ASSERT_TRUE(Global::Adv()->mask);
    EXPECT_FALSE(Global::Adv()->mask->IsFading());
    EXPECT_FALSE(Global::Adv()->IsColorMaskShown());
    for (const auto& camera : Global::Adv()->cameras)
        EXPECT_TRUE(camera->IsActiveAndEnabled());
    ASSERT_NE(MenuManager::Instance(), nullptr);
    for (const auto& camera : MenuManager::Instance()->cameras)
        EXPECT_TRUE(camera->IsActiveAndEnabled());
}

TEST_F(StartUp, AChangeOfTheDrawableSizeIsFollowedAtOnce) {
    Load();
    entry->immediateStart = true;
    entry->startLabel = "scene_00-01";
    StepUntilDone(60);
    ASSERT_TRUE(entry->Done());
    AdvMain2* adv = Global::Adv();
    ASSERT_NE(adv, nullptr);
    const auto first = entry->First();
    platform::MeshRenderer* quad = entry->second.Get();
    ASSERT_NE(quad, nullptr);
    struct Case {
        int w, h;
        bool topBottom;
        float bar, orthographic;
    };
    // A fullscreen switch to a wide screen, one to a narrow one, and back to the window.
    for (const Case& c : {Case{2400, 1080, false, 128, 270}, Case{1024, 768, true, 91, 360},
                          Case{1280, 720, false, 0, 270}}) {
        SCOPED_TRACE(c.w);
        platform::Screen::SetSize(c.w, c.h);
        Step();
        // The same targets, now of the screen's size, in the frame that saw the change.
        EXPECT_EQ(entry->First(), first);
        for (const auto& target : {entry->First(), entry->Second(), entry->GlowTarget()}) {
            EXPECT_EQ(target->Width(), c.w);
            EXPECT_EQ(target->Height(), c.h);
        }
        for (const auto& camera : adv->cameras)
            EXPECT_EQ(camera->TargetTexture(), first);
        EXPECT_FLOAT_EQ(adv->cameras.front()->OrthographicSize(), c.orthographic);
        EXPECT_FLOAT_EQ(quad->Owner()->LocalScale().x, MenuManager::QuadScaleX(c.w, c.h));
        for (const auto& bar : c.topBottom ? entry->topBottomLetter : entry->leftRightLetter) {
            const platform::Vector2 size = platform::RectTransform::Of(bar->Owner())->SizeDelta();
            EXPECT_NEAR(c.topBottom ? size.y : size.x, c.bar, 1e-3);
        }
        EXPECT_GE(Count("startup screen " + std::to_string(c.w) + "x" + std::to_string(c.h)), 1);
        // The message text keeps its margin inside the window's box at every shape.
        TextWindow2* window = adv->textWindow.Get();
        ASSERT_TRUE(window && window->windowText && window->textWindow);
        auto* text = platform::RectTransform::Of(window->windowText->Owner());
        auto* box = platform::RectTransform::Of(window->textWindow->Owner());
        text->Refresh();
        box->Refresh();
        // In the units of the 1240-wide box.
        const auto b = box->GetWorldCorners();
        const float unit = (b[2].x - b[0].x) / 1240.0f;
        EXPECT_NEAR((text->GetWorldCorners()[0].x - b[0].x) / unit, 70.0f, 0.5f);
    }
}

TEST(StartUpLetterbox, BarsFollowTheScreenShape) {
    struct Case {
        float w, h, aspect;
        bool topBottom;
        float size;
    };
    // The letterbox canvas scales to keep 1280x720 inside the screen: 2400x1080 gives a canvas
    // of 1280x576, 1024x768 one of 960x720.
    for (const Case& c :
         {Case{1280, 576, 2400.0f / 1080, false, 128}, Case{960, 720, 1024.0f / 768, true, 91},
          Case{1280, 720, 16.0f / 9, false, 0}}) {
        const EntryPoint::Letterbox box = EntryPoint::LetterboxFor(c.w, c.h, c.aspect);
        EXPECT_EQ(box.topBottom, c.topBottom) << c.aspect;
        EXPECT_NEAR(box.size, c.size, 1e-3) << c.aspect;
    }
}

TEST_F(StartUp, TheSceneLetterboxAtAWideAndANarrowScreen) {
    struct Case {
        int w, h;
        bool topBottom;
        float size;
    };
    for (const Case& c : {Case{2400, 1080, false, 128}, Case{1024, 768, true, 91}}) {
        SCOPED_TRACE(c.w);
        platform::Screen::SetSize(c.w, c.h);
        Load();
        Step(2);
        const auto& bars = c.topBottom ? entry->topBottomLetter : entry->leftRightLetter;
        ASSERT_EQ(bars.size(), 2u);
        for (const auto& bar : bars) {
            const platform::Vector2 size = platform::RectTransform::Of(bar->Owner())->SizeDelta();
            EXPECT_NEAR(c.topBottom ? size.y : size.x, c.size, 1e-3);
        }
        Unload();
        SetTrace();
        UseFolders();
    }
}

TEST(StartUpTextIds, EpisodeRangesFromTheLabelRangeLines) {
    // Later lines of an episode win; blank lines are skipped; "=" ends the list; lines that do
    // not parse are skipped and the ones after them still read; an episode past the records is
    // ignored.
    const std::vector<std::string> lines{"scene_00-01/52",
                                         "",
                                         "scene_03-01/1200",
                                         "no slash here",
                                         "scene_03-02/1350",
                                         "scene_x-01/9",
                                         "scene_09-01/77",
                                         "scene_04-01/1400/3",
                                         "=====",
                                         "scene_05-01/1500"};
    const std::vector<int32_t> ends = EntryPoint::EpisodeEnds(lines, 6);
    EXPECT_EQ(ends, (std::vector<int32_t>{52, 0, 0, 1350, 1400, 0}));
}

TEST_F(StartUp, SetTextIdRangeGivesEachEpisodeItsRange) {
    Load();
    auto& episodes = ContentsDatabase::instance->episodesBasicDatas;
    ASSERT_GE(episodes.size(), 5u);
    AssetLoader::labelRanges = {"scene_03-01/1200", "scene_03-02/1350", "scene_04-01/1400"};
    entry->SetTextIdRange();
    EXPECT_EQ(episodes[3].endTextID, 1350);
    EXPECT_EQ(episodes[4].startTextID, 1351);
    EXPECT_EQ(episodes[4].endTextID, 1400);
    EXPECT_EQ(episodes[0].startTextID, 1);
}
