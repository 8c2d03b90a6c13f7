/*
 * Keeps track of which menu is open and passes menu events on to the story. The static calls work
 * on the single host in instance, and most do nothing without one; the Show functions all go
 * through Show, which logs the request and sets the current menu and the frame it appeared in.
 * LateUpdate reads those two to turn Cancel into CloseMenu and Ok on the title into GameStart.
 * GameStart leads either to the episode selection or, through the routine StartNewGame, to the
 * story's listener.
 */
#include "menus/MenuManager.h"

#include <array>
#include <string>

#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MenuHost.h"
#include "input/MyInput.h"
#include "menus/IMenuManagerListener.h"
#include "motion/Glow.h"
#include "platform/assets/Binder.h"
#include "platform/core/Format.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTarget.h"

namespace {

// MenuSeName uses the sound's value as the index, so entry i has to be the name of value i.
constexpr std::array<std::string_view, 10> kMenuSeNames{
    "None", "Open", "Cursor", "Input", "Decide", "Cancel", "Confirm", "Choise", "NG", "PhoneInput"};

}  // namespace

// A second host is reported but still takes over: the latest one built becomes both instance and
// the MenuHost.
MenuManager::MenuManager() {
    if (instance) {
        Util::LogErr(platform::Format::Apply("{0}.{1} is not null. Maybe multiple calling method.",
                                             "MenuManager", instance->ToString()));
    }
    instance = this;
    MenuHost::Set(this);
}

// Clears only what still points here. If host B was built after host A, destroying A leaves B in
// place.
MenuManager::~MenuManager() {
    if (instance == this) instance = nullptr;
    if (MenuHost::Get() == this) MenuHost::Set(nullptr);
}

void MenuManager::Bind(platform::Binder& b) {
    b.OptionalRef("screenQuad", screenQuad);
    b.Refs("cameras", cameras);
    b.OptionalRef("glow", glow);
}

// Width that gives the quad the screen's proportions at a height of 720. For 1024 by 768: 720/768
// = 0.9375, 1280/1024 = 1.25, and 0.9375 / 1.25 * 1280 = 960, which is 4:3 against 720. Any 16:9
// screen gives 1280, as does a size of zero or less, which would otherwise divide by zero.
float MenuManager::QuadScaleX(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    if (w <= 0 || h <= 0) return 1280.0f;
    return (720.0f / h) / (1280.0f / w) * 1280.0f;
}

// Each target is optional: a null first or second leaves the quad's texture or the cameras as they
// were. The quad is rescaled even without a first, so a call also picks up a changed screen size.
void MenuManager::SetRenderTexture(std::shared_ptr<platform::RenderTarget> first,
                                   std::shared_ptr<platform::RenderTarget> second,
                                   std::shared_ptr<platform::RenderTarget> glow) {
    if (!instance) return;
    if (platform::MeshRenderer* quad = instance->screenQuad.Get()) {
        if (first) {
            if (platform::Material* material = quad->GetMaterial().get())
                material->SetMainTexture(first);
        }
        quad->Owner()->SetLocalScale(
            {QuadScaleX(platform::Screen::Width(), platform::Screen::Height()), 720.0f, 1.0f});
    }
    if (second) {
        for (const auto& camera : instance->cameras) {
            if (camera) camera->SetTargetTexture(second);
        }
    }
    if (Glow* effect = instance->glow.Get(); effect && glow) effect->texture = glow;
    // Moved from last, because the effect above still needs to copy the pointer.
    instance->glowTexture = std::move(glow);
}

// A negative value turns into a huge index in the cast, so the one upper bound catches it as well.
std::string_view MenuManager::MenuSeName(MenuSe se) {
    const auto i = static_cast<size_t>(se);
    return i < kMenuSeNames.size() ? kMenuSeNames[i] : std::string_view("?");
}

void MenuManager::Record(std::string_view operation, int32_t value, int32_t extra) {
    if (instance) instance->requests.push_back({operation, value, extra});
}

// Value 0 is None, which menus return for a silent selection, so it leaves no request.
void MenuManager::PlayMenuSe(MenuSe se) {
    const auto value = static_cast<int32_t>(se);
    if (value < 1 || value > 9 || !instance) return;
    Record("PlayMenuSe", value);
    if (StoryTrace::Enabled()) StoryTrace::Write("se " + std::string(MenuSeName(se)));
}

bool MenuManager::IsOpenAnyMenu() {
    return instance && instance->current != MenuKind::None;
}

// Replaces the current menu without going through CloseMenu, so moving from the game menu to
// another one does not send OnGameMenuClosed.
void MenuManager::Show(MenuKind kind, std::string_view operation, int32_t value, int32_t extra) {
    if (!instance) return;
    Record(operation, value, extra);
    instance->current = kind;
    instance->shownFrame = platform::Time::FrameCount();
    if (StoryTrace::Enabled()) {
        std::string line = "menu " + std::string(operation) + " " + std::to_string(value);
        if (kind == MenuKind::Gallery) line += " " + std::to_string(extra);
        StoryTrace::Write(line);
    }
}

void MenuManager::ShowTopMenu(TopMenuButtonKind selected) {
    Show(MenuKind::Top, "ShowTopMenu", static_cast<int32_t>(selected));
}

void MenuManager::ShowGameMenu(GameMenuButtonKind selected) {
    Show(MenuKind::Game, "ShowGameMenu", static_cast<int32_t>(selected));
}

void MenuManager::ShowGameStartMenu(GameStartMenuButtonKind selected) {
    Show(MenuKind::GameStart, "ShowGameStartMenu", static_cast<int32_t>(selected));
}

void MenuManager::ShowGalleryMenu(GalleryMenuTabButtonKind selected, int32_t targetStillID) {
    Show(MenuKind::Gallery, "ShowGalleryMenu", static_cast<int32_t>(selected), targetStillID);
}

void MenuManager::CloseMenu() {
    if (!instance || instance->current == MenuKind::None) return;
    const MenuKind closed = instance->current;
    // Cleared before the listener is told, so the callback already finds no menu open and a nested
    // CloseMenu returns at once.
    instance->current = MenuKind::None;
    Record("CloseMenu", static_cast<int32_t>(closed));
    if (StoryTrace::Enabled()) StoryTrace::Write("menu CloseMenu");
    MyInput::ChangeContext(MyInput::Context::Adv);
    if (closed == MenuKind::Game) {
        if (IMenuManagerListener* story = listener.Get()) story->OnGameMenuClosed();
    }
}

// The first start is marked and saved before any loading. If the loading is broken off, the next
// GAME START therefore opens the episode selection.
void MenuManager::GameStart() {
    if (starting || !GlobalData::instance) return;
    if (GlobalData::FirstStart().isOpen) {
        ShowGameStartMenu(GameStartMenuButtonKind::Return);
        return;
    }
    GlobalData::FirstStart().isOpen = true;
    GlobalData::WriteSaveData();
    const IEntryPoint* entry = Global::StartUp();
    const int32_t labelID = entry ? entry->StartSceneID() : 1;
    if (StoryTrace::Enabled()) {
        // Label ids count from 1, so with 50 labels the ids 1 to 50 are known. This only decides
        // whether the trace shows a name or the bare number.
        const bool known =
            labelID >= 1 && static_cast<size_t>(labelID) <= AssetLoader::labelIDs.size();
        const std::string* label = known ? AssetLoader::GetLabelName(labelID) : nullptr;
        StoryTrace::Write("startup gamestart " + (label ? *label : std::to_string(labelID)));
    }
    // Set before the routine starts, since the routine clears it. The title stays the current menu
    // during loading, and this flag stops further Ok presses from starting again.
    starting = true;
    StartRoutine(StartNewGame(labelID));
}

platform::Routine MenuManager::StartNewGame(int32_t labelID) {
    // As the title menu does: the archives the story needs are opened first.
    if (AssetBundleManager::HasArchives() && !AssetLoader::IsLoadedAssetBundles(false, true)) {
        platform::Routine loading = AssetLoader::LoadAllAssetBundles(this);
        co_await std::move(loading);
    }
    starting = false;
    CloseMenu();
    if (IMenuManagerListener* story = listener.Get()) story->StartScenario(labelID);
}

// For a title shown in frame 100, Ok counts from frame 101 on.
void MenuManager::LateUpdate() {
    // After every update of the frame, so that the press that closes the menu does not reach
    // the story as well.
    if (current == MenuKind::Game && MyInput::Menu().Cancel().Push()) CloseMenu();
    // Until the title screen is built, Ok on the title is its GAME START (not the press that
    // brought the title up).
    if (current == MenuKind::Top && platform::Time::FrameCount() > shownFrame &&
        MyInput::Menu().Ok().Push()) {
        GameStart();
    }
}
