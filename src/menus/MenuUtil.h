#pragma once

#include <string>

#include "input/MenuSe.h"

namespace platform {
class SceneObject;
class Selectable;
}  // namespace platform

// Small steps that many menus take alike on their controls and their entries' numbers.
class MenuUtil {
public:
    // The one-based number of the entry at `index`, at least three digits ("001" for 0).
    static std::string Number(int index);
    // The alpha of the canvas group on the button's object (nothing without either).
    static void SetAlpha(platform::Selectable* button, float alpha);
    // Shows or hides the object; nothing for a missing one.
    static void Show(platform::SceneObject* object, bool active);
    // The sound of a selection: Input for the player's own, none for one the menu made itself,
    // which the flag marks until this selection takes it (the flag is cleared).
    static MenuSe SelectionSe(bool& externalSelection);
};
