#pragma once

#include <string_view>

#include "menus/GameMenuButtonKind.h"

// The texts of the in-game menu's buttons: the title, the summary shown while the button is
// focused and the question asked before it acts. Defined for JumpSkip..Top; any other kind is
// std::out_of_range naming "kind".
class GameMenuButtonKindExt {
public:
    static std::string_view GetText(GameMenuButtonKind kind);
    static std::string_view GetDescription(GameMenuButtonKind kind);
    // Empty for the buttons that act without asking.
    static std::string_view GetConfirm(GameMenuButtonKind kind);
};
