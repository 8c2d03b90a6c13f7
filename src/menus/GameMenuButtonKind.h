#pragma once

#include <cstdint>

// The buttons of the in-game menu.
enum class GameMenuButtonKind : int32_t {
    JumpSkip = 0,
    Save = 1,
    Load = 2,
    Option = 3,
    Archives = 4,
    Memorabilia = 5,
    Back = 6,
    Help = 7,
    Top = 8,
    Yes = 9,
    No = 10,
};
