#include "menus/MenuManager.h"

#include <array>
#include <string>

#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MenuHost.h"
#include "input/MyInput.h"
#include "menus/IMenuManagerListener.h"
#include "platform/core/Format.h"

namespace {

constexpr std::array<std::string_view, 10> kMenuSeNames{
    "None", "Open", "Cursor", "Input", "Decide", "Cancel", "Confirm", "Choise", "NG", "PhoneInput"};

}  // namespace

MenuManager::MenuManager() {
    if (instance) {
        Util::LogErr(platform::Format::Apply("{0}.{1} is not null. Maybe multiple calling method.",
                                             "MenuManager", instance->ToString()));
    }
    instance = this;
    MenuHost::Set(this);
}

MenuManager::~MenuManager() {
    if (instance == this) instance = nullptr;
    if (MenuHost::Get() == this) MenuHost::Set(nullptr);
}

std::string_view MenuManager::MenuSeName(MenuSe se) {
    const auto i = static_cast<size_t>(se);
    return i < kMenuSeNames.size() ? kMenuSeNames[i] : std::string_view("?");
}

void MenuManager::Record(std::string_view operation, int32_t value, int32_t extra) {
    if (instance) instance->requests.push_back({operation, value, extra});
}

void MenuManager::PlayMenuSe(MenuSe se) {
    const auto value = static_cast<int32_t>(se);
    if (value < 1 || value > 9 || !instance) return;
    Record("PlayMenuSe", value);
    if (StoryTrace::Enabled()) StoryTrace::Write("se " + std::string(MenuSeName(se)));
}

bool MenuManager::IsOpenAnyMenu() {
    return instance && instance->current != MenuKind::None;
}

void MenuManager::Show(MenuKind kind, std::string_view operation, int32_t value, int32_t extra) {
    if (!instance) return;
    Record(operation, value, extra);
    instance->current = kind;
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
    instance->current = MenuKind::None;
    Record("CloseMenu", static_cast<int32_t>(closed));
    if (StoryTrace::Enabled()) StoryTrace::Write("menu CloseMenu");
    MyInput::ChangeContext(MyInput::Context::Adv);
    if (closed == MenuKind::Game) {
        if (IMenuManagerListener* story = listener.Get()) story->OnGameMenuClosed();
    }
}

void MenuManager::LateUpdate() {
    // After every update of the frame, so that the press that closes the menu does not reach
    // the story as well.
    if (current == MenuKind::Game && MyInput::Menu().Cancel().Push()) CloseMenu();
}
