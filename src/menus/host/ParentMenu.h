#pragma once

#include <cstdint>

// Where the sub-menus were opened from, and so where they return: the title or the in-game menu.
enum class ParentMenu : int32_t {
    TopMenu = 0,
    GameMenu = 1,
};
