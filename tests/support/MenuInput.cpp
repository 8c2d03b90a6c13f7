/*
 * Prepares input and interface objects for menu tests and plays key presses into a world. Attach
 * resets the shared input state before binding it to the world, so it belongs before Hold.
 */
#include "support/MenuInput.h"

#include "input/MyInput.h"
#include "input/MyInputModule.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"

namespace testsupport {

void MenuInput::Attach(platform::World& world) {
    platform::Input::Reset();
    platform::Input::Attach(world);
    MyInput::Instance();
    MyInput::ChangeContext(MyInput::Context::Menu);
}

platform::EventSystem* MenuInput::MakeEventSystem(MyInputModule** module) {
    platform::SceneObject* es = platform::SceneObject::Create("EventSystem");
    platform::EventSystem* events = es->AddComponent<platform::EventSystem>();
    MyInputModule* m = es->AddComponent<MyInputModule>();
    // The event system owns neither pointer handed out here for the caller; module may be null
    // when only the event system is wanted.
    if (module) *module = m;
    return events;
}

platform::SceneObject* MenuInput::MakeCanvas() {
    platform::SceneObject* canvas = platform::SceneObject::Create("Canvas");
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::GraphicRaycaster>();
    return canvas;
}

// Steps the world frames + 1 times: with 3, three steps see the keys down and a fourth sees them
// up. Without that last step the release would still be unseen when the test goes on.
void MenuInput::Hold(platform::World& world, std::initializer_list<platform::Key> keys,
                     int frames) {
    for (platform::Key k : keys)
        platform::Input::Keys().SetHeld(k, true);
    world.StepFrames(frames);
    for (platform::Key k : keys)
        platform::Input::Keys().SetHeld(k, false);
    world.Step();
}

}  // namespace testsupport
