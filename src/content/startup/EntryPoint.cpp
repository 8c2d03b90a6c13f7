#include "content/startup/EntryPoint.h"

#include <cctype>
#include <charconv>
#include <memory>
#include <string_view>

#include "content/AppNativeSystem.h"
#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "content/ContentsDatabase.h"
#include "content/EnvironmentData.h"
#include "content/FilterColorDatabase.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/MovieDatabase.h"
#include "content/PlayingData.h"
#include "content/SaveDataScreenShot.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "content/startup/ScreenPasses.h"
#include "content/startup/StoryState.h"
#include "engine/AdvMain2.h"
#include "engine/script/ScriptCommandBuffer.h"
#include "input/KeyConfigUtil.h"
#include "input/MyInput.h"
#include "input/MyInputModule.h"
#include "menus/StoryStartController.h"
#include "menus/host/MenuManager.h"
#include "platform/app/Application.h"
#include "platform/assets/Binder.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/Backlog.h"
#include "presentation/Sound2.h"
#include "presentation/TextWindow2.h"
#include "presentation/Video3.h"

namespace {

void Trace(const std::string& line) {
    if (StoryTrace::Enabled()) StoryTrace::Write(line);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Start-up's loading frames run back to back (see Application::SetLoading).
void SetLoading(bool loading) {
    if (platform::Application* app = platform::Application::Current()) app->SetLoading(loading);
}

// A whole decimal number (white space around it allowed).
bool ParseInt(std::string_view s, int32_t& out) {
    s = Trim(s);
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

EntryPoint::EntryPoint() = default;

EntryPoint::~EntryPoint() = default;

void EntryPoint::Bind(platform::Binder& b) {
    b.OptionalRef("myInputModule", myInputModule);
    b.OptionalRef("mainCamera", mainCamera);
    b.OptionalRef("globalUi", globalUi);
    b.OptionalRef("second", second);
    b.OptionalRef("loadingIndicator", loadingIndicator);
    b.OptionalRef("loadingAnim", loadingAnim);
    b.OptionalRef("err", err);
    b.OptionalRef("debug", debug);
    b.OptionalRef("sceneSelectPanel", sceneSelectPanel);
    b.Method("DebugAll", [this] { DebugAll(); });
    b.Method("DebugClr", [this] { DebugClr(); });
    b.Method("ToggleSceneSelectPanel", [this] { ToggleSceneSelectPanel(); });
    b.Method<std::string>("OnClickLabelButton",
                          [this](const std::string& label) { OnClickLabelButton(label); });
    b.Value("advMainSceneName", advMainSceneName);
    b.Value("menuSceneName", menuSceneName);
    b.Value("backlogSceneName", backlogSceneName);
    b.Value("logos", logos);
    b.OptionalRef("logo", logo);
    b.OptionalRef("mask", mask);
    b.OptionalRef("letterCanvas", letterCanvas);
    b.Refs("topBottomLetter", topBottomLetter);
    b.Refs("leftRightLetter", leftRightLetter);
    b.Value("immediateStart", immediateStart);
    b.Value("startSceneID", startSceneID);
}

// --- creation ---

void EntryPoint::RegisterRecords() {
    StoryState* state = sharedState;
    if (!state) {
        ownState = std::make_unique<StoryState>();
        state = ownState.get();
    }
    // The registry, the catalogue, the options ("env"), the progress ("glb"), the play state
    // ("ply"), the phone's message catalogue, then the colour filters and the movie table. The
    // script and the tables wait for the start routine.
    state->RegisterRecords(StoryState::Options{});
    MyInput::Instance();
    state->global.entryPoint = this;
    state->global.startUp = this;
}

void EntryPoint::Awake() {
    // The frame loop runs at its fixed 60 frames per second (platform::Time::FrameRate).
    Trace("startup create");
    if (platform::Text* text = err.Get()) {
        // Shown over everything for the whole run (its canvas is kept with the start scene).
        Util::SetErrorText([ref = platform::Ref<platform::Text>(text)](const std::string& all) {
            if (platform::Text* e = ref.Get()) e->SetText(all);
        });
    }
    AppNativeSystem::AppNativeSystemInit();
    // Until the first logo or the story shows, the screen holds only the loading picture.
    SetLoading(true);
    RegisterRecords();
    KeyConfigUtil::ApplySaveData();
    platform::SceneManager& scenes = Owner()->GetWorld().Scenes();
    if (MyInputModule* module = myInputModule.Get()) scenes.DontDestroyOnLoad(module->Owner());
    scenes.DontDestroyOnLoad(Owner());
    if (platform::Camera* camera = mainCamera.Get()) scenes.DontDestroyOnLoad(camera->Owner());
    if (platform::Canvas* canvas = globalUi.Get()) scenes.DontDestroyOnLoad(canvas->Owner());
    // Every change of the drawable size (F11, a fullscreen switch, a window resized) is followed
    // in the frame that sees it, before anything is laid out or drawn; this component is
    // disabled after start-up, so the check runs as a hook of the world.
    screenHook = Owner()->GetWorld().AddHook(platform::World::Phase::PreUpdate,
                                             [this]() { FollowScreenSize(); });
}

void EntryPoint::Start() {
    // A start with --start shows the story as soon as it is loaded: the loading picture is not
    // drawn meanwhile (the screen stays black), so nothing is drawn that the story does not use.
    if (immediateStart) {
        if (platform::Canvas* canvas = globalUi.Get()) canvas->SetEnabled(false);
    }
    // The worker parses the templates of the scenes loaded here while the first frames are
    // drawn; the scenes are built later on this thread.
    for (const std::string* name : {&advMainSceneName, &menuSceneName, &backlogSceneName})
        platform::SceneLoader::ReadAhead(*name);
    StartRoutine(Boot());
}

void EntryPoint::Update() {
    if (platform::SceneObject* indicator = loadingIndicator.Get()) {
        platform::Vector3 angles = indicator->LocalEulerAngles();
        angles.z += IndicatorDegreesPerFrame;
        if (angles.z >= 360.0f) angles.z -= 360.0f;
        indicator->SetLocalEulerAngles(angles);
    }
}

void EntryPoint::OnDestroy() {
    screenPasses.reset();
    if (screenHook) Owner()->GetWorld().RemoveHook(*screenHook);
    screenHook.reset();
    if (!done) SetLoading(false);
    ReleaseSceneCameras();
    AssetLoader::Dispose();
    if (Global::instance && Global::instance->startUp == this) Global::instance->startUp = nullptr;
    Util::SetErrorText({});
}

// --- the start routine ---

void EntryPoint::Fail(const std::string& reason) {
    failure = reason;
    SetLoading(false);
    ReleaseSceneCameras();
    Util::LogErr("start-up stopped: " + reason);
    Trace("startup failed " + reason);
    if (platform::SceneObject* indicator = loadingIndicator.Get()) indicator->SetActive(false);
    if (platform::SceneObject* anim = loadingAnim.Get()) anim->SetActive(false);
    SetEnabled(false);
    if (platform::Application* app = platform::Application::Current(); app && app->IsHeadless())
        app->Quit(2);
}

platform::Routine EntryPoint::Boot() {
    co_await platform::NextFrame{};
    Relayout();
    platform::Routine setup = AssetLoader::Setup(Owner());
    co_await std::move(setup);
    if (!AssetBundleManager::IsReady()) {
        Fail(std::string(AssetBundleManager::ListFileName) + " cannot be read");
        co_return;
    }
    for (const std::string* name : {&advMainSceneName, &menuSceneName, &backlogSceneName}) {
        platform::AsyncOperationPtr op = Owner()->GetWorld().Scenes().LoadAdditiveAsync(*name);
        co_await op->Wait();
        if (!op->Succeeded()) {
            Fail("the scene \"" + *name + "\" cannot be loaded");
            co_return;
        }
        HoldSceneCameras();
        Trace("startup scene " + *name);
    }
    if (!Global::Adv()) {
        Fail("the scene \"" + advMainSceneName + "\" holds no story interpreter");
        co_return;
    }
    if (!MakeRenderTargets()) {
        Fail("the render targets cannot be made");
        co_return;
    }
    HandOutRenderTargets();
    platform::Routine completion = Completion();
    co_await std::move(completion);
}

bool EntryPoint::MakeRenderTargets() {
    const int w = platform::Screen::Width();
    const int h = platform::Screen::Height();
    if (w <= 0 || h <= 0) return false;
    first = platform::RenderTarget::Create(w, h);
    second_ = platform::RenderTarget::Create(w, h);
    glow = platform::RenderTarget::Create(w, h);
    if (!first || !second_ || !glow) return false;
    first->SetName("first RT");
    second_->SetName("second RT");
    glow->SetName("glow RT");
    return true;
}

void EntryPoint::HoldSceneCameras() {
    platform::Camera* own = mainCamera.Get();
    // A copy: disabling a camera takes it off the list.
    const std::vector<platform::Camera*> cameras = platform::Camera::AllCameras();
    for (platform::Camera* camera : cameras) {
        if (camera == own || !camera->Enabled() || camera->TargetTexture()) continue;
        camera->SetEnabled(false);
        heldCameras.emplace_back(camera);
    }
}

void EntryPoint::ReleaseSceneCameras() {
    for (const auto& held : heldCameras) {
        if (platform::Camera* camera = held.Get()) camera->SetEnabled(true);
    }
    heldCameras.clear();
}

void EntryPoint::HandOutRenderTargets() {
    // A start at a label keeps them until the story has run its first commands (see
    // Completion): the frame before shows only the black screen of an empty story.
    if (!immediateStart) ReleaseSceneCameras();
    if (AdvMain2* adv = Global::Adv()) adv->SetRenderTexture(first, second_);
    ScaleScreenQuad();
    MenuManager::SetRenderTexture(first, second_, glow);
    if (Backlog* log = Global::instance ? Global::Backlog() : nullptr)
        log->SetRenderTexture(second_);
    SaveDataScreenShot::SetFirstTexture(first);
    screenPasses = std::make_unique<ScreenPasses>(first, second_, MenuManager::StoryQuad(),
                                                  mainCamera.Get(), second.Get());
}

void EntryPoint::ScaleScreenQuad() {
    platform::MeshRenderer* quad = second.Get();
    if (!quad) return;
    if (platform::Material* material = quad->GetMaterial().get()) material->SetMainTexture(second_);
    quad->Owner()->SetLocalScale(
        {MenuManager::QuadScaleX(platform::Screen::Width(), platform::Screen::Height()),
         DesignHeight, 1.0f});
    quad->SetEnabled(true);
}

void EntryPoint::FollowScreenSize() {
    const int w = platform::Screen::Width();
    const int h = platform::Screen::Height();
    // Nothing is laid out before the start routine's first layout.
    if (layoutWidth == 0 || (w == layoutWidth && h == layoutHeight)) return;
    if (w <= 0 || h <= 0) return;  // a minimised window: nothing to lay out
    Trace("startup screen " + std::to_string(w) + "x" + std::to_string(h));
    Relayout();
    if (!first || !second_ || !glow) return;
    // The holders keep the same targets, which now have the screen's size; the blur's
    // temporaries follow the camera's target by themselves.
    for (const auto& target : {first, second_, glow})
        target->Resize(w, h);
    if (AdvMain2* adv = Global::Adv(); adv && !adv->cameras.empty() && adv->cameras.front()) {
        adv->cameras.front()->SetOrthographicSize(AdvMain2::OrthographicSizeFor(w, h));
    }
    ScaleScreenQuad();
    MenuManager::SetRenderTexture(first, second_, glow);
}

EntryPoint::Letterbox EntryPoint::LetterboxFor(float canvasWidth, float canvasHeight,
                                               float screenAspect) {
    if (screenAspect < WideAspect) return {true, (1.0f - canvasWidth / DesignWidth) * 360.0f + 1};
    return {false, (1.0f - canvasHeight / DesignHeight) * 640.0f};
}

void EntryPoint::SetLetterbox() {
    platform::RectTransform* canvas = letterCanvas.Get();
    if (!canvas) return;
    // The canvas takes the screen's size now rather than at this frame's layout: the bars are
    // sized from it in the same frame.
    if (auto* root = canvas->Owner()->GetComponent<platform::Canvas>();
        root && root->IsActiveAndEnabled() && root->IsRootCanvas()) {
        if (auto* scaler = root->Owner()->GetComponent<platform::CanvasScaler>()) scaler->Handle();
        root->UpdateRootRect();
    }
    canvas->Refresh();
    const platform::Rect r = canvas->GetRect();
    const Letterbox box = LetterboxFor(r.width, r.height, platform::Screen::Aspect());
    // Only the bars of the screen's shape get a size; the others keep what they have.
    for (const auto& bar : box.topBottom ? topBottomLetter : leftRightLetter) {
        platform::Image* image = bar.Get();
        if (!image) continue;
        platform::RectTransform* rt = platform::RectTransform::Of(image->Owner());
        if (!rt) continue;
        platform::Vector2 size = rt->SizeDelta();
        (box.topBottom ? size.y : size.x) = box.size;
        rt->SetSizeDelta(size);
    }
}

void EntryPoint::Relayout() {
    layoutWidth = platform::Screen::Width();
    layoutHeight = platform::Screen::Height();
    SetLetterbox();
}

// --- the completion routine ---

bool EntryPoint::SkipPressed() const {
    return GlobalData::instance && GlobalData::FirstStart().isOpen && MyInput::Menu().Ok().Push();
}

platform::Routine EntryPoint::ShowLogo(const std::shared_ptr<platform::Sprite>& picture) {
    platform::Image* image = logo.Get();
    if (!image) co_return;
    image->SetSprite(picture);
    image->SetColor({1, 1, 1, 0});
    Trace("startup logo " + std::string(picture ? picture->Name() : std::string()));
    bool skipped = false;
    for (int f = 0; f < LogoFadeFrames && !skipped; ++f) {
        image->SetColor({1, 1, 1, static_cast<float>(f) / LogoFadeFrames});
        co_await platform::NextFrame{};
        skipped = SkipPressed();
    }
    if (!skipped) image->SetColor({1, 1, 1, 1});
    for (int f = 0; f < LogoHoldFrames && !skipped; ++f) {
        co_await platform::NextFrame{};
        skipped = SkipPressed();
    }
    for (int f = 0; f < LogoFadeFrames && !skipped; ++f) {
        image->SetColor({1, 1, 1, static_cast<float>(LogoFadeFrames - f) / LogoFadeFrames});
        co_await platform::NextFrame{};
        skipped = SkipPressed();
    }
    if (skipped) Trace("startup logo skipped");
    image->SetColor({0, 0, 0, 0});
}

platform::Routine EntryPoint::StartStory() {
    AdvMain2* adv = Global::Adv();
    int32_t labelID = 0;
    if (!startLabel.empty()) {
        labelID = AssetLoader::GetLabelID(startLabel);
        if (labelID < 1) {
            // A wrong command line ends the program, with or without a window.
            Fail("no label \"" + startLabel + "\" in the label list");
            if (platform::Application* app = platform::Application::Current()) app->Quit(2);
            co_return;
        }
    }
    // The story starts in this frame unless a dialog or the archives are waited for.
    bool waited = false;
    if (StoryStartController* starter = StoryStartController::Instance()) {
        // As the title does: a start in chapter 2 onward checks (and may download) its
        // archives, then the archives are opened.
        auto outcome = std::make_shared<int>(0);  // 1 started, 2 cancelled
        // It may ask the player (a download): its frames are paced like any screen's.
        SetLoading(false);
        starter->Begin(
            labelID, [outcome] { *outcome = 1; }, [outcome] { *outcome = 2; });
        int* result = outcome.get();
        if (*result == 0) {
            // Its dialogs are drawn by the menu cameras.
            ReleaseSceneCameras();
            waited = true;
            co_await platform::Until{[result] { return *result != 0; }};
        }
        if (*result == 2) {
            // Declined: the title instead of the story.
            MyInput::ChangeContext(MyInput::Context::Menu);
            PlayDemo();
            MenuManager::ShowTopMenu(TopMenuButtonKind::GameStart);
            Trace("startup title");
            co_return;
        }
    } else if (AssetBundleManager::HasArchives()) {
        // As the title menu does before a story starts.
        ReleaseSceneCameras();
        waited = true;
        platform::Routine loading = AssetLoader::LoadAllAssetBundles(this);
        co_await std::move(loading);
    }
    if (!adv) co_return;
    // The reading modes, held off while start-up played, are the player's again, as after the
    // title's GAME START.
    if (TextWindow2* window = adv->textWindow.Get()) window->disableSkips = false;
    if (labelID > 0) {
        adv->StartScenario(labelID);
        // Started from the start-up frame: the story's first commands run before that frame is
        // drawn, so the first picture shown is the story's.
        if (!waited) {
            adv->RunFirstCommands();
            firstCommandsRun = true;
        }
    } else {
        adv->Next();
    }
    storyStarted = true;
    MyInput::ChangeContext(MyInput::Context::Adv);
}

platform::Routine EntryPoint::Completion() {
    AdvMain2* adv = Global::Adv();
    TextWindow2* window = adv ? adv->textWindow.Get() : nullptr;
    isStartMovie = true;
    if (window) window->disableSkips = true;
    if (adv) adv->ClearPictures();
    SetEnabled(false);
    if (platform::SceneObject* indicator = loadingIndicator.Get()) indicator->SetActive(false);
    if (platform::SceneObject* anim = loadingAnim.Get()) anim->SetActive(false);
    if (immediateStart) {
        if (platform::Canvas* canvas = globalUi.Get()) canvas->SetEnabled(false);
        platform::Routine story = StartStory();
        co_await std::move(story);
        SetLoading(false);
        isStartMovie = false;
        // Otherwise the interpreter runs the story's first commands in the next frame's update;
        // the frame in between would draw the empty story screen, all black, through every
        // target.
        if (storyStarted && !firstCommandsRun) co_await platform::NextFrame{};
        ReleaseSceneCameras();
        done = true;
        co_return;
    }
    SetLoading(false);
    MyInput::ChangeContext(MyInput::Context::Menu);
    const bool debugActive = debug && debug->ActiveInHierarchy();
    if (debugActive) {
        GlobalData::FirstStart().isOpen = true;
        GlobalData::WriteSaveData();
    }
    for (const std::string& name : logos) {
        // Held here while it shows (the routine keeps a reference to it).
        const std::shared_ptr<platform::Sprite> picture = platform::Resources::LoadSprite(name);
        platform::Routine show = ShowLogo(picture);
        co_await std::move(show);
    }
    if (debugActive) {
        if (platform::Image* m = mask.Get()) m->SetEnabled(false);
        if (platform::Image* l = logo.Get()) l->SetEnabled(false);
    } else if (platform::Canvas* canvas = globalUi.Get()) {
        canvas->SetEnabled(false);
    }
    co_await platform::NextFrame{};
    PlayMovie(TitleMovie, true);
    Trace(std::string("startup movie ") + TitleMovie);
    frame = 1;
    for (;;) {
        Video3* video = adv ? adv->video.Get() : nullptr;
        const bool stopped = !video || !video->IsPlaying();
        if (stopped || SkipPressed()) {
            isStartMovie = false;
            if (frame > 0) PlayTheme();
            PlayMovie(TitleLoopMovie, false);
            MenuManager::ShowTopMenu(TopMenuButtonKind::GameStart);
            Trace("startup title");
            SetTextIdRange();
            break;
        }
        if (frame > 0) {
            ++frame;
            if (frame > ThemeFrame) {
                PlayTheme();
                frame = -1;
            }
        }
        co_await platform::NextFrame{};
    }
    done = true;
}

// --- the title ---

void EntryPoint::PlayDemo() {
    PlayTheme();
    PlayMovie(TitleLoopMovie, true);
    AdvMain2* adv = Global::Adv();
    if (TextWindow2* window = adv ? adv->textWindow.Get() : nullptr) window->disableSkips = true;
}

void EntryPoint::PlayTheme() {
    AdvMain2* adv = Global::Adv();
    Sound2* sound = adv ? adv->sound.Get() : nullptr;
    if (!sound) return;
    Trace(std::string("startup theme ") + ThemeMusic);
    sound->PlayMusic(0, AssetLoader::LoadMusic(ThemeMusic));
}

void EntryPoint::PlayMovie(const std::string& name, bool resetRenderer) {
    AdvMain2* adv = Global::Adv();
    Video3* video = adv ? adv->video.Get() : nullptr;
    if (!video) return;
    const bool wide = AssetLoader::IsMovieWide(name);
    const bool tall = AssetLoader::IsMovieTall(name);
    const bool loop = AssetLoader::IsMovieLoop(name);
    video->Play(AssetLoader::LoadVideo(name), wide, tall, loop, resetRenderer, MovieFadeFrames);
}

// --- text-id ranges of the episodes ---

std::vector<int32_t> EntryPoint::EpisodeEnds(const std::vector<std::string>& lines,
                                             size_t episodes) {
    std::vector<int32_t> ends(episodes, 0);
    for (const std::string& raw : lines) {
        const std::string_view line = Trim(raw);
        if (line.empty()) continue;
        if (line.find('=') != std::string_view::npos) break;
        const size_t slash = line.find('/');
        int32_t last = 0;
        int32_t episode = 0;
        bool ok = slash != std::string_view::npos;
        if (ok) {
            const std::string_view rest = line.substr(slash + 1);
            ok = ParseInt(rest.substr(0, rest.find('/')), last);
        }
        if (ok) {
            std::string label(line.substr(0, slash));
            for (size_t at; (at = label.find("scene_")) != std::string::npos;)
                label.erase(at, 6);
            ok = ParseInt(std::string_view(label).substr(0, label.find('-')), episode);
        }
        if (!ok) {
            Util::LogErr("SetTextIdRange: a label range that does not parse: " + raw);
            continue;
        }
        if (episode >= 0 && static_cast<size_t>(episode) < episodes) ends[episode] = last;
    }
    return ends;
}

void EntryPoint::SetTextIdRange() {
    if (!ContentsDatabase::instance) return;
    auto& records = ContentsDatabase::instance->episodesBasicDatas;
    const std::vector<int32_t> ends = EpisodeEnds(AssetLoader::labelRanges, records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].startTextID = (i == 0 ? 0 : ends[i - 1]) + 1;
        records[i].endTextID = ends[i];
    }
}

void EntryPoint::DebugAll() {
    if (IEntryPointDebug* tools = debugTools.Get()) tools->DebugAll(*this);
}

void EntryPoint::DebugClr() {
    if (IEntryPointDebug* tools = debugTools.Get()) tools->DebugClr(*this);
}

void EntryPoint::ToggleSceneSelectPanel() {
    if (IEntryPointDebug* tools = debugTools.Get()) tools->ToggleSceneSelectPanel(*this);
}

void EntryPoint::OnClickLabelButton(const std::string& label) {
    startSceneID = AssetLoader::GetLabelID(label);
}
