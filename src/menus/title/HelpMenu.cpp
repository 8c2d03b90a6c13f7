/*
 * Shows one picture and waits for the player to leave. Awake chooses the visible picture and
 * attaches this screen to the return button, Start selects that button, and both Ok on it and
 * Cancel end in GoBack, which looks up the way back and has the menu manager show it. OnDestroy
 * detaches the screen.
 */
#include "menus/title/HelpMenu.h"

#include <optional>
#include <string>

#include "content/StoryTrace.h"
#include "input/UiSelectHandler.h"
#include "menus/host/MenuManager.h"
#include "menus/host/MenuReturn.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace {

void Trace(const std::string& line) {
    if (StoryTrace::Enabled()) StoryTrace::Write("help " + line);
}

}  // namespace

void HelpMenu::Bind(platform::Binder& b) {
    b.Ref("returnButton", returnButton);
    b.Ref("smpImage", smpImage);
    b.OptionalRef("switchImage", switchImage);
}

void HelpMenu::Awake() {
    if (switchImage) switchImage->Owner()->SetActive(false);
    if (smpImage) smpImage->Owner()->SetActive(true);
    UiSelectHandler::Listen(returnButton.Get(), this, returnButtonID, true);
    Trace("open");
}

void HelpMenu::Start() {
    if (returnButton) returnButton->Select();
}

void HelpMenu::OnDestroy() {
    // The listener is removed so that the button's handler does not keep calling a screen that is
    // gone.
    if (!returnButton) return;
    if (auto* handler = returnButton->Owner()->GetComponent<UiSelectHandler>())
        handler->RemoveListener();
}

MenuSe HelpMenu::OnChoice(int32_t) {
    return MenuSe::None;
}

MenuSe HelpMenu::OnDecide(int32_t arg) {
    if (arg != returnButtonID) return MenuSe::Cancel;
    return GoBack() ? MenuSe::Cancel : MenuSe::None;
}

MenuSe HelpMenu::OnCancel(int32_t) {
    return GoBack() ? MenuSe::Cancel : MenuSe::None;
}

bool HelpMenu::GoBack() {
    const std::optional<MenuReturn::Target> target =
        MenuReturn::Find(MenuReturn::SubMenu::Help, MenuManager::parentMenu, "HelpMenu");
    // No target means nothing is shown or closed; the callers turn false into None, so no cancel
    // sound suggests a step back.
    if (!target) {
        Trace("back refused");
        return false;
    }
    Trace("back");
    MenuManager::ShowGameMenu(target->gameButton);
    return true;
}
