/*
 * Turns a closing sub-menu and the parent it was opened from into the menu to show next and the
 * button to select there. For does the lookup and throws on a pair it cannot answer, Find turns
 * that throw into a log line and an empty optional, and Show hands a finished target to
 * MenuManager. No state is kept between the calls, so a target can be worked out before it is
 * shown.
 */
#include "menus/host/MenuReturn.h"

#include <stdexcept>
#include <string>

#include "content/Util.h"
#include "menus/host/MenuManager.h"

namespace {

// The button of the menu not chosen gets the same default as in Target, so the defaulted
// comparison finds two title targets equal whenever their title buttons match.
MenuReturn::Target Top(TopMenuButtonKind b) {
    return {true, b, GameMenuButtonKind::JumpSkip};
}
MenuReturn::Target Game(GameMenuButtonKind b) {
    return {false, TopMenuButtonKind::GameStart, b};
}

}  // namespace

MenuReturn::Target MenuReturn::For(SubMenu menu, ParentMenu parent, GalleryMenuTabButtonKind tab) {
    // Rows that return to one menu whatever the parent.
    switch (menu) {
        case SubMenu::Save:
            return Game(GameMenuButtonKind::Save);
        case SubMenu::Music:
            return Top(TopMenuButtonKind::Music);
        case SubMenu::Gallery:
            // Any tab but Movie returns to Photo, which is also what Find gets because it passes
            // no tab.
            return Top(tab == GalleryMenuTabButtonKind::Movie ? TopMenuButtonKind::Movie
                                                              : TopMenuButtonKind::Photo);
        case SubMenu::GameStart:
            return Top(TopMenuButtonKind::GameStart);
        default:
            break;
    }
    // An enum value cast from an integer can be neither parent: 2 skips the block below and
    // reaches the throw, though Save or Music would already have returned.
    const bool top = parent == ParentMenu::TopMenu;
    if (top || parent == ParentMenu::GameMenu) {
        switch (menu) {
            case SubMenu::Load:
                return top ? Top(TopMenuButtonKind::Continue) : Game(GameMenuButtonKind::Load);
            case SubMenu::Memorabilia:
                return top ? Top(TopMenuButtonKind::Memorabilia)
                           : Game(GameMenuButtonKind::Memorabilia);
            case SubMenu::Option:
                return top ? Top(TopMenuButtonKind::Option) : Game(GameMenuButtonKind::Option);
            case SubMenu::Glossary:
                return top ? Top(TopMenuButtonKind::Archives) : Game(GameMenuButtonKind::Archives);
            case SubMenu::Help:
                // With the title as parent, Help leaves the switch and ends at the throw.
                if (!top) return Game(GameMenuButtonKind::Help);
                break;
            default:
                break;
        }
    }
    throw std::invalid_argument("parentMenu " + std::to_string(static_cast<int32_t>(parent)) +
                                " has no return for this menu");
}

std::optional<MenuReturn::Target> MenuReturn::Find(SubMenu menu, ParentMenu parent,
                                                   std::string_view who) {
    try {
        return For(menu, parent);
    } catch (const std::exception& e) {
        Util::LogErr(std::string(who) + ": " + e.what());
        return std::nullopt;
    }
}

void MenuReturn::Show(const Target& target) {
    if (target.top) {
        MenuManager::ShowTopMenu(target.topButton);
    } else {
        MenuManager::ShowGameMenu(target.gameButton);
    }
}
