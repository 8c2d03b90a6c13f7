/*
 * Puts one menu at a time on screen, plays the menu sounds and starts stories from the title. The
 * static calls forward to the one registered host. Each show runs through Begin, which records the
 * request, destroys the old menu and makes the next one from its template slot; the entry
 * operation of the new menu's component follows. Closing a menu hands input back to the story, and
 * the listener hears of it if the in-game menu was the one shown. A new game opens its archives
 * asynchronously, with a flag blocking a second start, before the menu goes and the story begins.
 */
#include "menus/host/MenuManager.h"

#include <cstdio>
#include <stdexcept>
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
#include "menus/StoryStartController.h"
#include "menus/episodes/GameStartMenu.h"
#include "menus/gallery/GalleryMenu.h"
#include "menus/gallery/GalleryPhotoMenu.h"
#include "menus/gamemenu/GameMenu.h"
#include "menus/options/OptionMenu.h"
#include "menus/title/TopMenu.h"
#include "motion/Glow.h"
#include "motion/UiMotionInputLock.h"
#include "platform/assets/Binder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/Sound2.h"
#include "presentation/TextWindow2.h"

namespace {

// Indexed by the MenuSe value; the names appear in the trace lines of PlayMenuSeImpl.
constexpr std::array<std::string_view, 10> kMenuSeNames{
    "None", "Open", "Cursor", "Input", "Decide", "Cancel", "Confirm", "Choise", "NG", "PhoneInput"};

// The slots' names in the scene file, in slot order.
constexpr std::array<std::string_view, MenuManager::SlotCount> kSlotNames{
    "topMenu",   "gameMenu",    "gameStartMenu", "memorabiliaMenu", "saveMenu", "loadMenu",
    "musicMenu", "archiveMenu", "galleryMenu",   "optionMenu",      "helpMenu"};

// Indexed by the MenuSe value minus one, because None has no clip. Bind fills clips in this same
// order, so the two must change together.
constexpr std::array<std::string_view, 9> kClipNames{
    "open", "cursor", "input", "decide", "cancel", "confirm", "choise", "ng", "phoneInput"};

// Where one show leads: its slot, and the value its trace line carries.
MenuManager::Slot SlotOf(MenuManager::MenuKind kind) {
    using K = MenuManager::MenuKind;
    using S = MenuManager::Slot;
    switch (kind) {
        case K::TopMenu:
            return S::Top;
        case K::GameMenu:
            return S::Game;
        case K::GameStartMenu:
            return S::GameStart;
        case K::Memorabilia:
            return S::Memorabilia;
        case K::SaveMenu:
            return S::Save;
        case K::LoadMenu:
            return S::Load;
        case K::MusicMenu:
            return S::Music;
        case K::ArchiveMenu:
            return S::Archive;
        // Both gallery kinds share one slot and so one template; ShowGalleryMenuImpl picks the tab
        // after the menu is made.
        case K::GalleryPhotoMenu:
        case K::GalleryMovieMenu:
            return S::Gallery;
        case K::OptionMenu:
            return S::Option;
        case K::HelpMenu:
            return S::Help;
        case K::None:
            break;
    }
    // Reached by None and by numbers outside the enum, which the switch lets through because a
    // value read from scene data need not be a named one.
    throw std::invalid_argument("MenuKind " + std::to_string(static_cast<int32_t>(kind)) +
                                " is no menu");
}

}  // namespace

MenuManager::MenuManager() = default;

// Each registration is cleared only while it still points here. A newer host takes both over in
// Awake, and the older one going away later must not unregister it.
MenuManager::~MenuManager() {
    if (singleton == this) singleton = nullptr;
    if (MenuHost::Get() == this) MenuHost::Set(nullptr);
}

void MenuManager::Bind(platform::Binder& b) {
    b.OptionalRef("eventCamera", eventCamera);
    b.Refs("cameras", cameras);
    b.OptionalRef("first", first);
    // The slot number is the index into both arrays, so kSlotNames has to keep the order of the
    // Slot enum or a menu would get another one's template.
    for (size_t i = 0; i < SlotCount; ++i)
        b.Value(kSlotNames[i], templates[i]);
    b.OptionalRef("glow", glow);
    b.Value("showInitialMenu", showInitialMenu);
    b.OptionalRef("menuSound", menuSound);
    for (size_t i = 0; i < clips.size(); ++i)
        b.Value(kClipNames[i], clips[i]);
    b.Value("initialMenu", initialMenu);
}

void MenuManager::Awake() {
    // The newest host wins.
    if (singleton && singleton != this) {
        // Two hosts would each keep a current menu and compete for input, so the earlier one is
        // destroyed together with its scene object.
        Util::LogErr(platform::Format::Apply("{0}.{1} is not null. Maybe multiple calling method.",
                                             "MenuManager", singleton->ToString()));
        platform::SceneObject::Destroy(singleton->Owner());
    }
    // Registered before the first menu is shown, so that static calls made from that menu already
    // reach this host.
    singleton = this;
    MenuHost::Set(this);
    if (!showInitialMenu) return;
    // An initialMenu that is None or no known kind makes ShowMenu throw before it touches the
    // screen. The error is logged and the host stays registered without a menu.
    try {
        ShowMenu(initialMenu);
    } catch (const std::invalid_argument& e) {
        Util::LogErr(std::string("MenuManager: ") + e.what());
    }
}

void MenuManager::OnDestroy() {
    // Menus are made at the root of the scene, not under the host, so they do not go away with it
    // and have to be destroyed here.
    DestroyMenu();
    if (singleton == this) singleton = nullptr;
    if (MenuHost::Get() == this) MenuHost::Set(nullptr);
}

void MenuManager::ShowMenu(MenuKind kind) {
    // Kinds with an entry selection get their first choice here; the plain ones share
    // ShowSimpleImpl. The throw at the end comes before Begin, so a bad kind leaves the current
    // menu on screen.
    switch (kind) {
        case MenuKind::TopMenu:
            return ShowTopMenuImpl(TopMenuButtonKind::GameStart);
        case MenuKind::GameMenu:
            return ShowGameMenuImpl(GameMenuButtonKind::JumpSkip);
        case MenuKind::GameStartMenu:
            return ShowGameStartMenuImpl(GameStartMenuButtonKind::Episodes);
        case MenuKind::Memorabilia:
        case MenuKind::SaveMenu:
        case MenuKind::LoadMenu:
        case MenuKind::MusicMenu:
        case MenuKind::ArchiveMenu:
        case MenuKind::OptionMenu:
        case MenuKind::HelpMenu: {
            // Indexed by the MenuKind value: SaveMenu is 5 and yields "ShowSaveMenu". The empty
            // entries belong to kinds handled by other cases, so a new kind needs its entry at its
            // own number.
            static constexpr std::array<std::string_view, 13> ops{"",
                                                                  "",
                                                                  "",
                                                                  "",
                                                                  "ShowMemorabilia",
                                                                  "ShowSaveMenu",
                                                                  "ShowLoadMenu",
                                                                  "ShowMusicMenu",
                                                                  "ShowArchiveMenu",
                                                                  "",
                                                                  "",
                                                                  "ShowOptionMenu",
                                                                  "ShowHelpMenu"};
            return ShowSimpleImpl(kind, SlotOf(kind), ops[static_cast<size_t>(kind)]);
        }
        case MenuKind::GalleryPhotoMenu:
            return ShowGalleryMenuImpl(GalleryMenuTabButtonKind::Photo, -1, false);
        case MenuKind::GalleryMovieMenu:
            return ShowGalleryMenuImpl(GalleryMenuTabButtonKind::Movie, -1, false);
        case MenuKind::None:
            break;
    }
    throw std::invalid_argument("initialMenu " + std::to_string(static_cast<int32_t>(kind)) +
                                " has no menu");
}

// --- names and sizes ---

std::string_view MenuManager::MenuSeName(MenuSe se) {
    // A negative value becomes a very large size_t here, so the single upper bound check covers
    // both ends and yields "?".
    const auto i = static_cast<size_t>(se);
    return i < kMenuSeNames.size() ? kMenuSeNames[i] : std::string_view("?");
}

std::string_view MenuManager::SlotName(Slot slot) {
    const auto i = static_cast<size_t>(slot);
    return i < kSlotNames.size() ? kSlotNames[i] : std::string_view("?");
}

float MenuManager::MenuScale(int screenWidth, int screenHeight) {
    // A screen without a size would divide by zero below, so the menu keeps its authored scale.
    if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    // This is the screen's aspect ratio divided by 16:9. For 1024x768 it gives (720/768) /
    // (1280/1024) = 0.9375 / 1.25 = 0.75; a wider screen such as 2560x1080 skips it and stays at
    // 1.
    if (w / h < 1.7777778f) return (720.0f / h) / (1280.0f / w);
    return 1.0f;
}

float MenuManager::QuadScaleX(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    if (w <= 0 || h <= 0) return 1280.0f;
    // Unlike MenuScale this has no upper limit, because the quad must cover the full picture:
    // 1024x768 gives 960, and 2560x1080 gives about 1707.
    return (720.0f / h) / (1280.0f / w) * 1280.0f;
}

// --- creating and destroying ---

platform::SceneObject* MenuManager::CreateMenu(Slot slot) {
    const platform::Template& made = templates[static_cast<size_t>(slot)];
    platform::SceneObject* menu = made ? made.Instantiate(nullptr) : nullptr;
    standIn = menu == nullptr;
    if (!menu) {
        Util::LogErr("MenuManager: the " + std::string(SlotName(slot)) +
                     " slot has no template; nothing is shown");
        menu = platform::SceneObject::Create(std::string(SlotName(slot)) + " (empty slot)");
        // Standing in for the opening motion of the missing menu.
        MyInput::ChangeContext(MyInput::Context::Menu);
    }
    // Overwrites the reference without destroying what it held, so a caller must run DestroyMenu
    // first, as Begin does.
    currentMenu = menu;
    platform::Camera* camera = eventCamera.Get();
    if (auto* canvas = menu->GetComponent<platform::Canvas>()) {
        if (camera) canvas->SetWorldCamera(camera);
    }
    // The host scales the menu about its pivot, so a centred pivot keeps the menu in the middle
    // when it shrinks.
    if (auto* rect = platform::RectTransform::Of(menu)) rect->SetPivot({0.5f, 0.5f});
    if (camera) menu->SetLocalPosition(camera->Owner()->LocalPosition());
    // The host sets the scale itself from the screen size, so the canvas's own scaler is switched
    // off and cannot work against it.
    if (auto* scaler = menu->GetComponent<platform::CanvasScaler>()) scaler->SetEnabled(false);
    // Taken once per menu: this scale follows the screen size at creation, and the next show
    // computes it afresh.
    const float s = MenuScale(platform::Screen::Width(), platform::Screen::Height());
    menu->SetLocalScale({s, s, 1.0f});
    return menu;
}

void MenuManager::DestroyMenu() {
    if (platform::SceneObject* menu = currentMenu.Get()) platform::SceneObject::Destroy(menu);
    currentMenu = nullptr;
    standIn = false;
    // The choice menu is asked for only when Global exists. Without one, no choice can be holding
    // the input, so the switch to the story goes ahead.
    const ChoiceMenuManager* choice = Global::instance ? Global::ChoiceMenu() : nullptr;
    // The story's input, once no interface motion holds the input lock: the name entry that the
    // episode selection opens is fading in as the selection closes itself, and its fade hands
    // it the menu input when it ends.
    if (!(choice && choice->IsShown())) UiMotionInputLock::SwitchContext(MyInput::Context::Adv);
}

// --- shows ---

void MenuManager::Record(std::string_view operation, int32_t value, int32_t extra) {
    // Dropping half at once keeps the costly shift of the vector rare: at 4096 entries the oldest
    // 2048 go, and the new one makes 2049.
    if (requests.size() >= RequestLimit)
        requests.erase(requests.begin(), requests.begin() + RequestLimit / 2);
    // The operation is kept as a view, not as a copy of its text, so callers must pass string
    // literals or other text that outlives the list.
    requests.push_back({operation, value, extra});
}

platform::SceneObject* MenuManager::Begin(MenuKind kind, Slot slot, std::string_view operation,
                                          int32_t value, int32_t extra, bool withExtra) {
    // Recorded and traced before anything changes, so the request stays visible even if making the
    // menu fails. A save show traces as "menu ShowSaveMenu 5"; a gallery show after a replay adds
    // the still's number.
    Record(operation, value, extra);
    if (StoryTrace::Enabled()) {
        std::string line = "menu " + std::string(operation) + " " + std::to_string(value);
        if (withExtra) line += " " + std::to_string(extra);
        StoryTrace::Write(line);
    }
    DestroyMenu();
    platform::SceneObject* menu = CreateMenu(slot);
    shownKind = kind;
    shownFrame = platform::Time::FrameCount();
    return menu;
}

void MenuManager::DrawTemperature() {
    // Drawn anew for each title or in-game menu show, so the figure can change on return from a
    // sub-menu. Index 2, for example, gives 26.
    tempareture = temparetureVal[static_cast<size_t>(platform::Random::Range(0, 11))];
}

void MenuManager::ShowTopMenuImpl(TopMenuButtonKind selected) {
    DrawTemperature();
    platform::SceneObject* menu =
        Begin(MenuKind::TopMenu, Slot::Top, "ShowTopMenu", static_cast<int32_t>(selected));
    if (auto* title = menu && !standIn ? menu->GetComponent<TopMenu>() : nullptr) {
        title->SelectButton(selected);
        title->SetTemperature(tempareture);
    }
    parentMenu = ParentMenu::TopMenu;
}

void MenuManager::ShowGameMenuImpl(GameMenuButtonKind selected) {
    DrawTemperature();
    platform::SceneObject* menu =
        Begin(MenuKind::GameMenu, Slot::Game, "ShowGameMenu", static_cast<int32_t>(selected));
    if (auto* game = menu && !standIn ? menu->GetComponent<GameMenu>() : nullptr) {
        // The kind must be one SelectButton accepts, since it throws std::out_of_range otherwise.
        // By then the old menu is gone and the new one is current, while parentMenu has not been
        // updated.
        game->SelectButton(selected);
        game->SetTemperature(tempareture);
    }
    // Sub-menu shows leave this value alone, so a save or load menu opened from here still finds
    // its way back to the in-game menu.
    parentMenu = ParentMenu::GameMenu;
}

void MenuManager::ShowGameStartMenuImpl(GameStartMenuButtonKind selected) {
    platform::SceneObject* menu = Begin(MenuKind::GameStartMenu, Slot::GameStart,
                                        "ShowGameStartMenu", static_cast<int32_t>(selected));
    if (auto* episodes = menu ? menu->GetComponent<GameStartMenu>() : nullptr)
        episodes->SelectButton(selected);
}

void MenuManager::ShowSimpleImpl(MenuKind kind, Slot slot, std::string_view operation) {
    // These shows have no button to select, so the kind's own number is recorded as the value.
    platform::SceneObject* menu = Begin(kind, slot, operation, static_cast<int32_t>(kind));
    // The options open on the system tab; the others have no entry operation.
    if (kind == MenuKind::OptionMenu && menu) {
        if (auto* options = menu->GetComponent<OptionMenu>()) options->ChangeTab(0);
    }
}

void MenuManager::ShowGalleryMenuImpl(GalleryMenuTabButtonKind selected, int32_t targetStillID,
                                      bool afterReplay) {
    // Any tab other than Movie is reported as the photo kind.
    const MenuKind kind = selected == GalleryMenuTabButtonKind::Movie ? MenuKind::GalleryMovieMenu
                                                                      : MenuKind::GalleryPhotoMenu;
    platform::SceneObject* menu = Begin(kind, Slot::Gallery, "ShowGalleryMenu",
                                        static_cast<int32_t>(selected), targetStillID, afterReplay);
    GalleryMenu* gallery = menu ? menu->GetComponent<GalleryMenu>() : nullptr;
    if (!gallery) return;
    // ChangeTab refuses a tab it does not have. The gallery is then left on screen as it was made,
    // and the still is not selected.
    try {
        gallery->ChangeTab(static_cast<int32_t>(selected));
    } catch (const std::out_of_range& e) {
        Util::LogErr(std::string("MenuManager: ") + e.what());
        return;
    }
    // Only a return from a scene replay selects a still; a plain show passes -1 and afterReplay
    // false, and the movie tab has no thumbnail to pick.
    if (afterReplay && selected == GalleryMenuTabButtonKind::Photo && gallery->photoMenu)
        gallery->photoMenu->OutsideSelectThumbnailButton(targetStillID);
}

void MenuManager::DismissAllMenuImpl() {
    // Read before the kind is reset below. Only the kind on screen counts: dismissing from a load
    // menu opened by the in-game menu does not notify the listener, and neither does a second
    // dismiss in a row.
    const bool wasGameMenu = shownKind == MenuKind::GameMenu;
    Record("DismissAllMenu", static_cast<int32_t>(shownKind));
    if (StoryTrace::Enabled()) StoryTrace::Write("menu DismissAllMenu");
    DestroyMenu();
    shownKind = MenuKind::None;
    if (wasGameMenu) {
        // Called last, when the menu is gone and the kind is None, so the listener sees the closed
        // state and may show another menu without this call undoing it.
        if (IMenuManagerListener* story = listener.Get()) story->OnGameMenuClosed();
    }
}

void MenuManager::ShowTopMenu(TopMenuButtonKind selected) {
    // As in the other static shows, a call without a registered host does nothing, so callers need
    // not check for one.
    if (singleton) singleton->ShowTopMenuImpl(selected);
}
void MenuManager::ShowGameMenu(GameMenuButtonKind selected) {
    if (singleton) singleton->ShowGameMenuImpl(selected);
}
void MenuManager::ShowGameStartMenu(GameStartMenuButtonKind selected) {
    if (singleton) singleton->ShowGameStartMenuImpl(selected);
}
void MenuManager::ShowMemorabilia() {
    if (singleton) singleton->ShowMenu(MenuKind::Memorabilia);
}
void MenuManager::ShowSaveMenu() {
    if (singleton) singleton->ShowMenu(MenuKind::SaveMenu);
}
void MenuManager::ShowLoadMenu() {
    if (singleton) singleton->ShowMenu(MenuKind::LoadMenu);
}
void MenuManager::ShowMusicMenu() {
    if (singleton) singleton->ShowMenu(MenuKind::MusicMenu);
}
void MenuManager::ShowArchiveMenu() {
    if (singleton) singleton->ShowMenu(MenuKind::ArchiveMenu);
}
void MenuManager::ShowGalleryMenu(GalleryMenuTabButtonKind selected) {
    // The -1 stands for no still, and false keeps it out of the trace line and skips the thumbnail
    // selection.
    if (singleton) singleton->ShowGalleryMenuImpl(selected, -1, false);
}
void MenuManager::ShowGalleryMenu(GalleryMenuTabButtonKind selected, int32_t targetStillID) {
    if (singleton) singleton->ShowGalleryMenuImpl(selected, targetStillID, true);
}
void MenuManager::ShowOptionMenu() {
    if (singleton) singleton->ShowMenu(MenuKind::OptionMenu);
}
void MenuManager::ShowHelpMenu() {
    if (singleton) singleton->ShowMenu(MenuKind::HelpMenu);
}
void MenuManager::DismissAllMenu() {
    if (singleton) singleton->DismissAllMenuImpl();
}

bool MenuManager::IsOpenAnyMenu() {
    return singleton && singleton->currentMenu.Get();
}

// --- sounds ---

void MenuManager::PlayMenuSe(MenuSe se) {
    if (singleton) singleton->PlayMenuSeImpl(se);
}

void MenuManager::PlayMenuSeImpl(MenuSe se) {
    const auto value = static_cast<int32_t>(se);
    // Tested before recording, so None and unknown values leave no trace either. The range also
    // guards the clip index: Cancel is 5 and plays clips[4].
    if (value < 1 || value > 9) return;
    Record("PlayMenuSe", value);
    if (StoryTrace::Enabled()) StoryTrace::Write("se " + std::string(MenuSeName(se)));
    PlaySE(clips[static_cast<size_t>(value - 1)]);
}

void MenuManager::PlaySE(const std::shared_ptr<platform::AudioClip>& clip) {
    platform::AudioSource* source = menuSound.Get();
    if (!source) return;
    // All menu sounds share one source, so a new one cuts off the last. The volume is read on each
    // play, which lets a changed setting take effect at once; a missing clip only silences the
    // source.
    source->Stop();
    source->SetVolume(Sound2::GetSoundVolume());
    source->SetClip(clip);
    if (clip) source->Play();
}

// --- the clock ---

bool MenuManager::NeedUpdateTimeText() {
    const platform::LocalDateTime now = platform::Time::Now();
    // Every call stores its reading in the shared dateTime, so the first caller in a new minute
    // gets true and a second one in that minute gets false. From 09:59 to 10:00 the minutes 59 and
    // 0 differ, so the result is true.
    const bool changed = now.minute != dateTime.minute;
    dateTime = now;
    return changed;
}

std::string MenuManager::TimeText() {
    char text[8];
    // Formats the stored reading and does not look at the clock, so NeedUpdateTimeText has to run
    // first. The remainders hold each number to two digits, which keeps the text within the
    // buffer; 9:05 becomes "09:05".
    std::snprintf(text, sizeof text, "%02d:%02d", dateTime.hour % 100, dateTime.minute % 100);
    return text;
}

// --- render targets and the glow ---

void MenuManager::SetRenderTexture(std::shared_ptr<platform::RenderTarget> firstTexture,
                                   std::shared_ptr<platform::RenderTarget> secondTexture,
                                   std::shared_ptr<platform::RenderTarget> glowTexture) {
    // Without a host the targets are not kept anywhere, so they have to be handed over after one
    // is registered.
    if (singleton) {
        singleton->SetRenderTextureImpl(std::move(firstTexture), std::move(secondTexture),
                                        std::move(glowTexture));
    }
}

void MenuManager::SetRenderTextureImpl(std::shared_ptr<platform::RenderTarget> firstTexture,
                                       std::shared_ptr<platform::RenderTarget> secondTexture,
                                       std::shared_ptr<platform::RenderTarget> glowTarget) {
    // Kept even when there is no quad to show it, because StoryTexture() serves it to other code.
    // A null argument leaves the earlier target in place, here and below.
    if (firstTexture) storyTexture = firstTexture;
    if (platform::MeshRenderer* quad = first.Get(); quad && firstTexture) {
        if (platform::Material* material = quad->GetMaterial().get())
            material->SetMainTexture(firstTexture);
        // The width follows the screen size at this moment, so new screen-sized targets have to
        // come through here again for the quad to fit.
        quad->Owner()->SetLocalScale(
            {QuadScaleX(platform::Screen::Width(), platform::Screen::Height()), 720.0f, 1.0f});
    }
    if (secondTexture) {
        for (const auto& camera : cameras) {
            if (camera) camera->SetTargetTexture(secondTexture);
        }
    }
    if (glowTarget) {
        // The effect gets its copy before the pointer is moved into the host's field; the other
        // way round it would receive null.
        if (Glow* effect = glow.Get()) effect->texture = glowTarget;
        glowTexture = std::move(glowTarget);
    }
}

// --- the title's GAME START ---

void MenuManager::GameStart() {
    // A second press while archives are being opened is ignored, so one start cannot launch the
    // story twice.
    if (starting || !GlobalData::instance) return;
    if (GlobalData::FirstStart().isOpen) {
        ShowGameStartMenuImpl(GameStartMenuButtonKind::Episodes);
        return;
    }
    // Marked and saved before any archive work begins. If this start does not go through, the next
    // GAME START therefore opens the episode selection.
    GlobalData::FirstStart().isOpen = true;
    GlobalData::WriteSaveData();
    const IEntryPoint* entry = Global::StartUp();
    // Without an entry point the story starts at label 1.
    const int32_t labelID = entry ? entry->StartSceneID() : 1;
    if (StoryTrace::Enabled()) {
        // Label numbers count from 1, so 0 and anything past the table size are unknown. The name
        // is looked up only for known ones; the others are traced as plain numbers.
        const bool known =
            labelID >= 1 && static_cast<size_t>(labelID) <= AssetLoader::labelIDs.size();
        const std::string* label = known ? AssetLoader::GetLabelName(labelID) : nullptr;
        StoryTrace::Write("startup gamestart " + (label ? *label : std::to_string(labelID)));
    }
    // Set before the asynchronous part, and cleared by whichever callback runs or by StartNewGame.
    starting = true;
    // A chapter-2-onward start checks (and may download) its archives first.
    if (StoryStartController* starter = StoryStartController::Instance()) {
        // The callbacks may run after this host has been destroyed, so they hold a reference that
        // can be tested instead of the raw this pointer.
        const platform::Ref<MenuManager> self(this);
        starter->Begin(
            labelID,
            [self, labelID] {
                MenuManager* host = self.Get();
                if (!host) return;
                // The menu goes first, which gives input to the story, and only then does the
                // listener start the scenario, so the story begins with no menu over it.
                host->starting = false;
                host->DismissAllMenuImpl();
                // The reading modes, held off while the title played, are the player's again.
                if (TextWindow2* window = Global::TextWindow()) window->disableSkips = false;
                if (IMenuManagerListener* story = listener.Get()) story->StartScenario(labelID);
            },
            [self] {
                // This callback starts nothing. It lifts the guard and gives input back to the
                // menu still on screen, so that GAME START can be pressed again.
                if (MenuManager* host = self.Get()) host->starting = false;
                MyInput::ChangeContext(MyInput::Context::Menu);
            });
        return;
    }
    // Without a StoryStartController the host opens the archives itself and then follows the same
    // closing steps.
    StartRoutine(StartNewGame(labelID));
}

void MenuManager::LoadArchives() {
    if (archivesLoading || !AssetBundleManager::HasArchives() ||
        AssetLoader::IsLoadedAssetBundles(false, true)) {
        return;
    }
    StartRoutine(LoadArchivesRoutine());
}

platform::Routine MenuManager::LoadArchivesRoutine() {
    // Stays set while the load is suspended, so that LoadArchives calls made from other menus in
    // the meantime do not begin a second pass.
    archivesLoading = true;
    platform::Routine loading = AssetLoader::LoadAllAssetBundles(this);
    co_await std::move(loading);
    archivesLoading = false;
}

platform::Routine MenuManager::StartNewGame(int32_t labelID) {
    // As the title menu does: the archives the story needs are opened first.
    if (AssetBundleManager::HasArchives() && !AssetLoader::IsLoadedAssetBundles(false, true)) {
        // The wait spans frames, with starting still true and the title still on screen until the
        // load has ended.
        platform::Routine loading = AssetLoader::LoadAllAssetBundles(this);
        co_await std::move(loading);
    }
    // Same order as in the callback of GameStart: guard off, menu gone, reading modes released,
    // and the scenario started last.
    starting = false;
    DismissAllMenuImpl();
    // The story's reading modes, held off while the title played, are the player's again.
    if (TextWindow2* window = Global::TextWindow()) window->disableSkips = false;
    if (IMenuManagerListener* story = listener.Get()) story->StartScenario(labelID);
}

void MenuManager::LateUpdate() {
    if (Glow* effect = glow.Get()) {
        // The glow runs only behind an open menu and pauses while the gallery plays a movie. It is
        // switched only when the state changes, not on every frame.
        const bool on = currentMenu.Get() != nullptr && !GalleryMenu::isPlayMovie;
        if (effect->Enabled() != on) effect->SetEnabled(on);
    }
    if (!standIn || !currentMenu.Get()) return;
    // The stand-ins of the title and the in-game menu, after every update of the frame so that
    // the press that closes them does not reach the story as well; not the press that opened
    // them.
    if (platform::Time::FrameCount() <= shownFrame) return;
    if (shownKind == MenuKind::GameMenu && MyInput::Menu().Cancel().Push()) {
        DismissAllMenuImpl();
    } else if (shownKind == MenuKind::TopMenu && MyInput::Menu().Ok().Push()) {
        GameStart();
    } else if ((shownKind == MenuKind::TopMenu || shownKind == MenuKind::GameMenu) &&
               MyInput::Menu().Menu().Push()) {
        // Their OPTION button, until they are built.
        ShowMenu(MenuKind::OptionMenu);
    } else if (shownKind == MenuKind::TopMenu && MyInput::Menu().Log().Push()) {
        // Its GALLERY > PHOTO, until the title is built.
        ShowGalleryMenuImpl(GalleryMenuTabButtonKind::Photo, -1, false);
    }
}
