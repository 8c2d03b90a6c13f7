#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "input/IMenuHost.h"
#include "input/MenuSe.h"
#include "menus/GalleryMenuTabButtonKind.h"
#include "menus/GameMenuButtonKind.h"
#include "menus/GameStartMenuButtonKind.h"
#include "menus/TopMenuButtonKind.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Glow;
class IMenuManagerListener;

namespace platform {
class Binder;
class Camera;
class MeshRenderer;
class RenderTarget;
}  // namespace platform

// The menu host: shows one menu at a time and owns the menu sounds. Until the menus themselves
// are built it keeps a record of what the story asks of it, holds the kind of menu it was asked
// to show, and closes the in-game menu on the menu context's Cancel so a story can go on.
class MenuManager final : public platform::Component, public IMenuHost {
public:
    enum class MenuKind { None, Top, Game, GameStart, Gallery };

    // One call the host received: the operation and its arguments.
    struct Request {
        std::string_view operation;
        int32_t value = 0;
        int32_t extra = 0;
        bool operator==(const Request&) const = default;
    };

    MenuManager();
    ~MenuManager() override;

    void Bind(platform::Binder& b);

    // The registered host, or nothing.
    static MenuManager* Instance() { return instance; }

    // Plays a menu sound; None and values outside Open..PhoneInput play nothing.
    static void PlayMenuSe(MenuSe se);
    // Whether the registered host holds a current menu.
    static bool IsOpenAnyMenu();
    static void ShowTopMenu(TopMenuButtonKind selected);
    static void ShowGameMenu(GameMenuButtonKind selected);
    static void ShowGameStartMenu(GameStartMenuButtonKind selected);
    static void ShowGalleryMenu(GalleryMenuTabButtonKind selected, int32_t targetStillID);
    // Closes the current menu; input goes back to the story. Closing the in-game menu releases
    // the story's menu wait.
    static void CloseMenu();

    static std::string_view MenuSeName(MenuSe se);

    // Start-up hands over the screen-sized targets (each may be absent): the screen quad shows
    // the first, scaled to keep the 1280x720 layout on the screen's shape; every menu camera
    // draws into the second; the glow effect works in the third.
    static void SetRenderTexture(std::shared_ptr<platform::RenderTarget> first,
                                 std::shared_ptr<platform::RenderTarget> second,
                                 std::shared_ptr<platform::RenderTarget> glow);
    // x of a quad that shows a screen-sized target in a 1280x720 layout (y is 720).
    static float QuadScaleX(int screenWidth, int screenHeight);

    // The quad that shows the story screen under the menus, and the menu cameras.
    platform::Ref<platform::MeshRenderer> screenQuad;
    std::vector<platform::Ref<platform::Camera>> cameras;
    std::shared_ptr<platform::RenderTarget> glowTexture;
    // The menu glow effect on the menu camera.
    platform::Ref<Glow> glow;

    // The title's GAME START: the first one of a player marks the first start, writes the
    // progress and starts the story at the new game's label once the archives are open; later
    // ones open the episode selection.
    void GameStart();
    bool IsStarting() const { return starting; }

    // Who hears that the in-game menu closed (the interpreter, which registers itself).
    static void SetListener(platform::Ref<IMenuManagerListener> value) { listener = value; }

    // The host as the controls below the menus see it (registered with MenuHost).
    void PlaySe(MenuSe se) override { PlayMenuSe(se); }
    bool AnyMenuOpen() const override { return current != MenuKind::None; }

    MenuKind Current() const { return current; }
    const std::vector<Request>& Requests() const { return requests; }
    void ClearRequests() { requests.clear(); }

protected:
    void LateUpdate() override;

private:
    platform::Routine StartNewGame(int32_t labelID);

    static void Record(std::string_view operation, int32_t value, int32_t extra = 0);
    static void Show(MenuKind kind, std::string_view operation, int32_t value, int32_t extra = 0);

    MenuKind current = MenuKind::None;
    std::vector<Request> requests;
    bool starting = false;
    // The frame in which the current menu was shown: the press that opened it is not its own.
    int64_t shownFrame = -1;

    static inline MenuManager* instance = nullptr;
    static inline platform::Ref<IMenuManagerListener> listener;
};
