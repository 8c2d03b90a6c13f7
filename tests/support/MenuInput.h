#pragma once

#include <initializer_list>

#include "platform/input/Key.h"

class MyInputModule;

namespace platform {
class EventSystem;
class SceneObject;
class World;
}  // namespace platform

namespace testsupport {

// The interface input of the menus in a test world: keys, pads and pointers reach the controls
// through an event system driven by MyInputModule.
class MenuInput {
public:
    // Fresh input on the world, in the menu context.
    static void Attach(platform::World& world);
    // An event system with the game's input module; module, when given, receives the module.
    static platform::EventSystem* MakeEventSystem(MyInputModule** module = nullptr);
    // A canvas whose images pointers hit.
    static platform::SceneObject* MakeCanvas();
    // Holds the keys for the frames, then lets go (one frame more).
    static void Hold(platform::World& world, std::initializer_list<platform::Key> keys, int frames);
};

}  // namespace testsupport
