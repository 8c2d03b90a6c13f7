#include "menus/host/MenuReturn.h"

#include <stdexcept>
#include <string>

namespace {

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
            return Top(tab == GalleryMenuTabButtonKind::Movie ? TopMenuButtonKind::Movie
                                                              : TopMenuButtonKind::Photo);
        case SubMenu::GameStart:
            return Top(TopMenuButtonKind::GameStart);
        default:
            break;
    }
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
                if (!top) return Game(GameMenuButtonKind::Help);
                break;
            default:
                break;
        }
    }
    throw std::invalid_argument("parentMenu " + std::to_string(static_cast<int32_t>(parent)) +
                                " has no return for this menu");
}
