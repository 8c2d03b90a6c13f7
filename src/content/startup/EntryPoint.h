#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/IEntryPoint.h"
#include "content/startup/IEntryPointDebug.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

class MyInputModule;
class StoryState;
class ScreenPasses;

namespace platform {
class Binder;
class Camera;
class Canvas;
class Image;
class MeshRenderer;
class RectTransform;
class RenderTarget;
class SceneObject;
class Sprite;
class Text;
}  // namespace platform

// The start scene's object that brings the game up: it registers the shared records and reads
// the save files, reads the script, the texts and the id lists, loads the story, menu and
// backlog scenes, makes the render targets the screens share, shows the logos and the title
// movie and opens the title menu. It knows the label of a new game and plays the title again
// when the game returns to it.
class EntryPoint final : public platform::Component, public IEntryPoint {
public:
    static constexpr const char* SceneName = "StartScene";
    static constexpr const char* TitleMovie = "mv_03-タイトルムービー";
    static constexpr const char* TitleLoopMovie = "mv_04-タイトル画面ループ";
    static constexpr const char* ThemeMusic = "bgm_01-メインテーマ";
    // The letterbox and the quads are laid out for this design size.
    static constexpr float DesignWidth = 1280.0f;
    static constexpr float DesignHeight = 720.0f;
    static constexpr float WideAspect = 1.7777778f;
    static constexpr int LogoFadeFrames = 60;
    static constexpr int LogoHoldFrames = 120;
    // Frames into the title movie after which the theme starts if the movie still runs.
    static constexpr int ThemeFrame = 1800;
    static constexpr float IndicatorDegreesPerFrame = 2.0f;
    static constexpr int MovieFadeFrames = 60;

    EntryPoint();
    ~EntryPoint() override;

    // The story-wide state that the program keeps beyond the world (its records outlive every
    // scene object); the entry object sets it up when it is created. Without one it keeps its
    // own.
    static void UseState(StoryState* state) { sharedState = state; }

    void Bind(platform::Binder& b);

    // The title again (from the in-game menu, at the end of the story): the theme, the looping
    // title movie with a reset display, and skipping of read text off.
    void PlayDemo() override;
    void PlayTheme();
    void PlayMovie(const std::string& name, bool resetRenderer);
    // Gives each episode record of the catalogue its range of text ids from the label ranges.
    void SetTextIdRange();
    int32_t StartSceneID() const override { return startSceneID; }
    bool IsStartMovie() const override { return isStartMovie; }

    // Development buttons of the start scene (shown with --dev): open, complete and read all
    // progress, or close it again, and save it; open or close the start-label panel. They do
    // nothing unless the development tools have handed themselves over.
    void DebugAll();
    void DebugClr();
    void ToggleSceneSelectPanel();
    // A label button of that panel: the label a new game starts at (0 for a name not in the
    // label list).
    void OnClickLabelButton(const std::string& label);
    static inline platform::Ref<IEntryPointDebug> debugTools;

    // The bar sizes for a letterbox canvas of (w, h) on a screen of that aspect: the height of
    // the top and bottom bars or the width of the side bars (the other is left as it is).
    struct Letterbox {
        bool topBottom = false;
        float size = 0;
    };
    static Letterbox LetterboxFor(float canvasWidth, float canvasHeight, float screenAspect);
    // The end text id of each of `episodes` episodes from the label-range lines; lines that do
    // not parse are logged and skipped.
    static std::vector<int32_t> EpisodeEnds(const std::vector<std::string>& lines, size_t episodes);

    // Sizes the letterbox, the quad and the render targets for the current drawable size (at
    // start and again whenever it changes).
    void Relayout();

    // The render targets, once made ("first RT", "second RT", "glow RT").
    const std::shared_ptr<platform::RenderTarget>& First() const { return first; }
    const std::shared_ptr<platform::RenderTarget>& Second() const { return second_; }
    const std::shared_ptr<platform::RenderTarget>& GlowTarget() const { return glow; }
    // Start-up stopped (a scene or a render target could not be made); the reason is on the
    // error text.
    bool Failed() const { return !failure.empty(); }
    const std::string& Failure() const { return failure; }
    // True once the completion routine has ended (title shown or story started).
    bool Done() const { return done; }

    // Authored references and values.
    platform::Ref<MyInputModule> myInputModule;
    platform::Ref<platform::Camera> mainCamera;
    platform::Ref<platform::Canvas> globalUi;
    platform::Ref<platform::MeshRenderer> second;
    platform::Ref<platform::SceneObject> loadingIndicator;
    platform::Ref<platform::SceneObject> loadingAnim;
    platform::Ref<platform::Text> err;
    platform::Ref<platform::SceneObject> debug;
    platform::Ref<platform::SceneObject> sceneSelectPanel;
    std::string advMainSceneName = "adv_main";
    std::string menuSceneName = "SampleScene";
    std::string backlogSceneName = "menu";
    // The logo pictures, loaded one by one when the logo sequence shows them (a start with
    // --start never loads them).
    std::vector<std::string> logos;
    platform::Ref<platform::Image> logo;
    platform::Ref<platform::Image> mask;
    platform::Ref<platform::RectTransform> letterCanvas;
    std::vector<platform::Ref<platform::Image>> topBottomLetter;
    std::vector<platform::Ref<platform::Image>> leftRightLetter;
    // Start the story at once (the command line's --start); startLabel picks the label (the new
    // game's when empty).
    bool immediateStart = false;
    std::string startLabel;
    int32_t startSceneID = 1;
    int32_t frame = 0;

    // True from the end of loading until the title menu opens.
    static inline bool isStartMovie = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RegisterRecords();
    platform::Routine Boot();
    platform::Routine Completion();
    platform::Routine ShowLogo(const std::shared_ptr<platform::Sprite>& picture);
    platform::Routine StartStory();
    bool MakeRenderTargets();
    void HandOutRenderTargets();
    // The cameras of the scenes loaded here draw nothing until the render targets are handed
    // out: until then they would draw onto the screen what nobody sees (the screen is black or
    // under the loading picture), and each frame would cost the software renderer a pass.
    void HoldSceneCameras();
    void ReleaseSceneCameras();
    void ScaleScreenQuad();
    // Lays the letterbox out again and gives the render targets the new size when the drawable
    // size has changed since the last layout.
    void FollowScreenSize();
    void SetLetterbox();
    // Start-up cannot go on: the reason goes to the error text and the log, and a headless run
    // ends with a failure status.
    void Fail(const std::string& reason);
    bool SkipPressed() const;

    static inline StoryState* sharedState = nullptr;
    std::unique_ptr<StoryState> ownState;

    std::shared_ptr<platform::RenderTarget> first;
    std::shared_ptr<platform::RenderTarget> second_;
    std::shared_ptr<platform::RenderTarget> glow;
    int layoutWidth = 0;
    int layoutHeight = 0;
    std::optional<platform::World::HookId> screenHook;
    std::vector<platform::Ref<platform::Camera>> heldCameras;
    std::unique_ptr<ScreenPasses> screenPasses;
    std::string failure;
    bool storyStarted = false;      // by StartStory
    bool firstCommandsRun = false;  // by StartStory, in the frame of the start
    bool done = false;
};
