#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/IMenuHost.h"
#include "input/MenuSe.h"
#include "menus/GalleryMenuTabButtonKind.h"
#include "menus/GameMenuButtonKind.h"
#include "menus/GameStartMenuButtonKind.h"
#include "menus/TopMenuButtonKind.h"
#include "menus/host/ParentMenu.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

class Glow;
class IMenuManagerListener;

namespace platform {
class AudioClip;
class AudioSource;
class Binder;
class Camera;
class MeshRenderer;
class RenderTarget;
class SceneObject;
}  // namespace platform

// The menu host: every menu appears through it, one at a time, over the story picture.
//
// How a menu uses it
// - Every show operation (ShowTopMenu, ShowGameMenu, ... ShowHelpMenu) destroys the menu on
//   screen (DestroyMenu), makes the next one from its template slot (CreateMenu) and calls the
//   menu's entry operation. DismissAllMenu leaves no menu. There is no stack: a sub-menu returns
//   to its parent through MenuReturn::For(kind, MenuManager::parentMenu, ...), and parentMenu is
//   written only by ShowTopMenu and ShowGameMenu, after the entry operation.
// - DestroyMenu switches input to the story context unless a choice is on screen; the host never
//   enables the menu context: a menu's opening motion does that when it ends.
// - PlayMenuSe(se) stops the menu sound playing and plays the clip of se at the sound-effect
//   volume; None and values outside Open..PhoneInput do nothing at all.
// - The title and the in-game menu show TimeText() when they start and again whenever
//   NeedUpdateTimeText() is true (once a frame); their temperature comes in SetTemperature.
//
// Adding a menu
// 1. Its template (data/templates/<Name>.json): a canvas, a layout rectangle and the menu's
//    component on the root. Name it in its slot of the menu scene (data/scenes/SampleScene.json,
//    MenuManager's "topMenu" ... "helpMenu").
// 2. In MenuManager.cpp include the menu's header and, in its Show...Impl, take the component
//    from CreateMenu<YourMenu>(slot) and call the entry operation on it (the title:
//    SelectButton(selected) then SetTemperature(tempareture); the options: ChangeTab(0); ...).
//    Slots whose menu has no class yet make the object and call nothing.
//
// An empty slot logs and shows nothing: the host then keeps an empty object as the current
// menu, so that the story still sees a menu open. Such a stand-in answers as its menu will: Ok
// on an empty title slot is GAME START, Log its GALLERY > PHOTO, and an empty in-game menu slot
// goes back to the story on Cancel.
//
// The start menus that derive from GameMenuController open the archives behind the loading
// dialog before a start; AssetLoadCheck (menus/AssetLoadCheck.h) is the shared rule: one loading
// pass per decision, then an error dialog (the title uses it).
class MenuManager final : public platform::Component, public IMenuHost {
public:
    enum class MenuKind : int32_t {
        TopMenu = 0,
        GameMenu = 1,
        GameStartMenu = 2,
        None = 3,
        Memorabilia = 4,
        SaveMenu = 5,
        LoadMenu = 6,
        MusicMenu = 7,
        ArchiveMenu = 8,
        GalleryPhotoMenu = 9,
        GalleryMovieMenu = 10,
        OptionMenu = 11,
        HelpMenu = 12,
    };

    // The template slots of the menu scene, in their order.
    enum class Slot : int32_t {
        Top,
        Game,
        GameStart,
        Memorabilia,
        Save,
        Load,
        Music,
        Archive,
        Gallery,
        Option,
        Help,
    };
    static constexpr size_t SlotCount = 11;

    // One call the host received: the operation and its arguments (kept for tests and tools;
    // the oldest half is dropped past RequestLimit entries).
    struct Request {
        std::string_view operation;
        int32_t value = 0;
        int32_t extra = 0;
        bool operator==(const Request&) const = default;
    };
    static constexpr size_t RequestLimit = 4096;

    // The temperatures the title and the in-game menu show; a show draws one of the first
    // eleven.
    static constexpr std::array<int32_t, 12> temparetureVal{22, 12, 26, 18, 29, 21,
                                                            29, 20, 25, 16, 18, 10};

    MenuManager();
    ~MenuManager() override;

    void Bind(platform::Binder& b);

    // The registered host (the newest one made), or nothing.
    static MenuManager* Instance() { return singleton; }

    // Where sub-menus return; TopMenu at start.
    static inline ParentMenu parentMenu = ParentMenu::TopMenu;
    // The time last read for the clock; year 1, 00:00 at start.
    static inline platform::LocalDateTime dateTime{1, 1, 1, 0, 0, 0, 0, 1};

    // --- shows (each destroys the menu on screen first) ---
    static void ShowTopMenu(TopMenuButtonKind selected);
    static void ShowGameMenu(GameMenuButtonKind selected);
    static void ShowGameStartMenu(GameStartMenuButtonKind selected);
    static void ShowMemorabilia();
    static void ShowSaveMenu();
    static void ShowLoadMenu();
    static void ShowMusicMenu();
    static void ShowArchiveMenu();
    static void ShowGalleryMenu(GalleryMenuTabButtonKind selected);
    // After a scene replay: the photo tab then selects that still.
    static void ShowGalleryMenu(GalleryMenuTabButtonKind selected, int32_t targetStillID);
    static void ShowOptionMenu();
    static void ShowHelpMenu();
    // No menu remains.
    static void DismissAllMenu();

    static void PlayMenuSe(MenuSe se);
    // Whether a host is registered and holds a menu.
    static bool IsOpenAnyMenu();
    // Reads the local time into dateTime; true when its minute differs from the last reading's.
    static bool NeedUpdateTimeText();
    // dateTime as "HH:mm".
    static std::string TimeText();

    // Start-up hands over the screen-sized targets (each may be absent): `first` shows the first
    // (the story picture) behind the menus, every menu camera draws into the second, the glow
    // works in the third.
    static void SetRenderTexture(std::shared_ptr<platform::RenderTarget> firstTexture,
                                 std::shared_ptr<platform::RenderTarget> secondTexture,
                                 std::shared_ptr<platform::RenderTarget> glowTexture);

    // The story picture start-up handed over (the first target), for what blurs or shows it
    // behind a menu; nullptr before.
    static std::shared_ptr<platform::RenderTarget> StoryTexture() {
        return singleton ? singleton->storyTexture : nullptr;
    }
    // The quad that shows the story picture to the menu cameras; nullptr before.
    static platform::MeshRenderer* StoryQuad() { return singleton ? singleton->first.Get() : nullptr; }

    // The scale of a 1280x720 menu on a screen: below 16:9 it shrinks until its width fits.
    static float MenuScale(int screenWidth, int screenHeight);
    // x of the quad that shows a screen-sized target 720 high (720 * width / height).
    static float QuadScaleX(int screenWidth, int screenHeight);

    static std::string_view MenuSeName(MenuSe se);
    static std::string_view SlotName(Slot slot);

    // Shows the menu of a kind as the host does at creation (initialMenu); throws
    // std::invalid_argument for None (3) and values that are no menu.
    void ShowMenu(MenuKind kind);

    // Makes the menu of a slot at the root of the scene as the current menu: event camera,
    // centred pivot, the event camera's position, the host's own scaling. Returns the new object
    // (the empty stand-in when the slot has no template).
    platform::SceneObject* CreateMenu(Slot slot);
    // The same, returning the menu's component of type T (nullptr, logged, when it has none).
    template <class T>
    T* CreateMenu(Slot slot);
    // Destroys the current menu; input goes to the story unless a choice is on screen.
    void DestroyMenu();

    // The menu on screen (nullptr when none) and the kind last shown (None after a dismiss).
    platform::SceneObject* CurrentMenu() const { return currentMenu.Get(); }
    MenuKind Current() const { return shownKind; }
    int32_t Temperature() const { return tempareture; }

    // The title's GAME START: the first one of a player marks the first start, writes the
    // progress and starts the story at the new game's label once the archives are open; later
    // ones open the episode selection.
    void GameStart();
    bool IsStarting() const { return starting; }
    // Opens the chapter archives for a menu that shows pictures from them (the gallery's stills)
    // when no story start has opened them yet: once, and nothing while they open or once open.
    // The host runs the loading, so that it goes on whichever menu follows.
    void LoadArchives();

    // Who hears that the in-game menu closed and starts stories (the interpreter).
    static void SetListener(platform::Ref<IMenuManagerListener> value) { listener = value; }
    static IMenuManagerListener* Listener() { return listener.Get(); }

    // The host as the controls below the menus see it (registered with MenuHost).
    void PlaySe(MenuSe se) override { PlayMenuSe(se); }
    bool AnyMenuOpen() const override { return currentMenu.Get() != nullptr; }

    const std::vector<Request>& Requests() const { return requests; }
    void ClearRequests() { requests.clear(); }

    // Scene settings.
    platform::Ref<platform::Camera> eventCamera;
    std::vector<platform::Ref<platform::Camera>> cameras;
    platform::Ref<platform::MeshRenderer> first;
    std::array<platform::Template, SlotCount> templates;
    platform::Ref<Glow> glow;
    bool showInitialMenu = false;
    platform::Ref<platform::AudioSource> menuSound;
    // The clips of Open..PhoneInput, in that order.
    std::array<std::shared_ptr<platform::AudioClip>, 9> clips;
    MenuKind initialMenu = MenuKind::TopMenu;

    std::shared_ptr<platform::RenderTarget> glowTexture;
    std::shared_ptr<platform::RenderTarget> storyTexture;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ShowTopMenuImpl(TopMenuButtonKind selected);
    void ShowGameMenuImpl(GameMenuButtonKind selected);
    void ShowGameStartMenuImpl(GameStartMenuButtonKind selected);
    void ShowSimpleImpl(MenuKind kind, Slot slot, std::string_view operation);
    void ShowGalleryMenuImpl(GalleryMenuTabButtonKind selected, int32_t targetStillID,
                             bool afterReplay);
    void DismissAllMenuImpl();
    void PlayMenuSeImpl(MenuSe se);
    void PlaySE(const std::shared_ptr<platform::AudioClip>& clip);
    void SetRenderTextureImpl(std::shared_ptr<platform::RenderTarget> firstTexture,
                              std::shared_ptr<platform::RenderTarget> secondTexture,
                              std::shared_ptr<platform::RenderTarget> glowTexture);

    // Draws the temperature of a title or in-game menu show.
    void DrawTemperature();
    // The show step common to all: trace, destroy, create.
    platform::SceneObject* Begin(MenuKind kind, Slot slot, std::string_view operation,
                                 int32_t value, int32_t extra = 0, bool withExtra = false);
    void Record(std::string_view operation, int32_t value, int32_t extra = 0);
    platform::Routine StartNewGame(int32_t labelID);
    platform::Routine LoadArchivesRoutine();

    platform::Ref<platform::SceneObject> currentMenu;
    MenuKind shownKind = MenuKind::None;
    // The current menu is the empty stand-in of a slot without a template.
    bool standIn = false;
    // The frame in which the current menu was shown: the press that opened it is not its own.
    int64_t shownFrame = -1;
    int32_t tempareture = 22;
    std::vector<Request> requests;
    bool starting = false;
    bool archivesLoading = false;

    static inline MenuManager* singleton = nullptr;
    static inline platform::Ref<IMenuManagerListener> listener;
};

template <class T>
T* MenuManager::CreateMenu(Slot slot) {
    platform::SceneObject* made = CreateMenu(slot);
    if (!made) return nullptr;
    T* menu = made->GetComponent<T>();
    if (!menu && !standIn) {
        platform::Log::Error("MenuManager: the " + std::string(SlotName(slot)) +
                             " template carries no menu component");
    }
    return menu;
}
