#pragma once

// Makes the components of the choice menus known to the scene and template loader by their type
// names: the choice templates, their buttons' handlers and motions, and the interface input
// module. Called at start-up before the story scene is built; safe to call more than once.
class ChoiceComponents {
public:
    static void Register();
};
