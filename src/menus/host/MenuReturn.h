#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "menus/GalleryMenuTabButtonKind.h"
#include "menus/GameMenuButtonKind.h"
#include "menus/TopMenuButtonKind.h"
#include "menus/host/ParentMenu.h"

// Which menu a closing sub-menu shows again, and with which of its buttons selected.
class MenuReturn {
public:
    enum class SubMenu {
        Load,
        Memorabilia,
        Option,
        Glossary,
        Help,
        Save,
        Music,
        Gallery,
        GameStart
    };

    struct Target {
        // The title when true, else the in-game menu.
        bool top = true;
        TopMenuButtonKind topButton = TopMenuButtonKind::GameStart;
        GameMenuButtonKind gameButton = GameMenuButtonKind::JumpSkip;
        bool operator==(const Target&) const = default;
    };

    // The row of the sub-menu for that parent; the gallery returns to its tab's button. Throws
    // std::invalid_argument when the row has no entry for the parent (the help screen with the
    // title as parent, or a value that is no parent): the caller then keeps the sub-menu open.
    static Target For(SubMenu menu, ParentMenu parent,
                      GalleryMenuTabButtonKind tab = GalleryMenuTabButtonKind::Photo);
    // For() as a closing menu asks it: a refusal is logged as "<who>: <reason>" and answered
    // with no target.
    static std::optional<Target> Find(SubMenu menu, ParentMenu parent, std::string_view who);
    // Shows the title or the in-game menu that the target names, with its button selected.
    static void Show(const Target& target);
};
