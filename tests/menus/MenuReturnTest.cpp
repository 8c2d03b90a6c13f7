/*
 * Checks the table that tells a closing sub-menu which parent menu to show and which of its
 * buttons to select. MenuReturn::For takes the sub-menu, the parent and, for the gallery, the open
 * tab. Some rows depend on the parent and throw when it has no entry; others lead to one fixed
 * menu whatever the parent is.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "menus/host/MenuReturn.h"

namespace {

using S = MenuReturn::SubMenu;
using T = TopMenuButtonKind;
using G = GameMenuButtonKind;
using Tab = GalleryMenuTabButtonKind;

// The first field says whether the target is the title; the button of the menu not meant gets a
// fixed filler.
MenuReturn::Target Top(T b) {
    return {true, b, G::JumpSkip};
}
MenuReturn::Target Game(G b) {
    return {false, T::GameStart, b};
}

TEST(MenuReturn, EachSubMenuReturnsToItsButtonOfTheParent) {
    struct Case {
        S menu;
        ParentMenu parent;
        Tab tab;
        MenuReturn::Target expected;
    };
    const ParentMenu top = ParentMenu::TopMenu, game = ParentMenu::GameMenu;
    const Case cases[] = {
        {S::Load, top, Tab::Photo, Top(T::Continue)},
        {S::Load, game, Tab::Photo, Game(G::Load)},
        {S::Memorabilia, top, Tab::Photo, Top(T::Memorabilia)},
        {S::Memorabilia, game, Tab::Photo, Game(G::Memorabilia)},
        {S::Option, top, Tab::Photo, Top(T::Option)},
        {S::Option, game, Tab::Photo, Game(G::Option)},
        {S::Glossary, top, Tab::Photo, Top(T::Archives)},
        {S::Glossary, game, Tab::Photo, Game(G::Archives)},
        {S::Help, game, Tab::Photo, Game(G::Help)},
        // whatever the parent
        {S::Save, top, Tab::Photo, Game(G::Save)},
        {S::Save, game, Tab::Photo, Game(G::Save)},
        {S::Music, game, Tab::Photo, Top(T::Music)},
        {S::Gallery, game, Tab::Movie, Top(T::Movie)},
        {S::Gallery, top, Tab::Photo, Top(T::Photo)},
        {S::GameStart, game, Tab::Photo, Top(T::GameStart)},
        {S::GameStart, static_cast<ParentMenu>(7), Tab::Photo, Top(T::GameStart)},
    };
    // The tab decides only in the gallery rows; elsewhere Photo is passed because the argument
    // needs a value.
    for (const Case& c : cases) {
        EXPECT_EQ(MenuReturn::For(c.menu, c.parent, c.tab), c.expected)
            << static_cast<int>(c.menu) << " " << static_cast<int>(c.parent);
    }
}

TEST(MenuReturn, RowsWithoutAnEntryForTheParentRaise) {
    EXPECT_THROW(MenuReturn::For(S::Help, ParentMenu::TopMenu), std::invalid_argument);
    // 2 is neither of the two parents, so each row that looks at the parent has to refuse it.
    for (S menu : {S::Load, S::Memorabilia, S::Option, S::Glossary, S::Help})
        EXPECT_THROW(MenuReturn::For(menu, static_cast<ParentMenu>(2)), std::invalid_argument)
            << static_cast<int>(menu);
}

}  // namespace
