#include "menus/title/HelpMenu.h"

#include <exception>
#include <string>

#include "content/StoryTrace.h"
#include "content/Util.h"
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
    if (returnButton) {
        if (auto* handler = returnButton->Owner()->GetComponent<UiSelectHandler>()) {
            handler->SetListener(this, returnButtonID);
            handler->SetSingleClickMode(true);
        }
    }
    Trace("open");
}

void HelpMenu::Start() {
    if (returnButton) returnButton->Select();
}

void HelpMenu::OnDestroy() {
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
    MenuReturn::Target target;
    try {
        target = MenuReturn::For(MenuReturn::SubMenu::Help, MenuManager::parentMenu);
    } catch (const std::exception& e) {
        Util::LogErr(std::string("HelpMenu: ") + e.what());
        Trace("back refused");
        return false;
    }
    Trace("back");
    MenuManager::ShowGameMenu(target.gameButton);
    return true;
}
