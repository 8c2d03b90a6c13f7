#pragma once

#include "input/MenuSe.h"

// What the controls below the menus (menu buttons, choices, the message window) ask of the menu
// host: they play its sounds and keep still while a menu is open, without knowing the menus.
class IMenuHost {
public:
    virtual void PlaySe(MenuSe se) = 0;
    virtual bool AnyMenuOpen() const = 0;

protected:
    ~IMenuHost() = default;
};
