#pragma once

#include <cstdint>

// The buttons of the title menu; the value opens the title with that button selected.
enum class TopMenuButtonKind : int32_t {
    GameStart = 0,
    Continue = 1,
    Gallery = 2,
    Option = 3,
    ReturnHome = 4,
    Photo = 5,
    Movie = 6,
    Archives = 7,
    Music = 8,
    Memorabilia = 9,
};
