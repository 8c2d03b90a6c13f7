/*
 * Turns keyboard, pad, mouse and touch input into interface events for the event system's selected
 * object and the pointer. UpdateModule samples the mouse, ShouldActivateModule looks for input
 * that should wake the module, and Process sends the events in a fixed order.
 */
#include "platform/ui/StandaloneInputModule.h"

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace platform {
namespace {

bool SubmitPressed() {
    return Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::KeypadEnter) ||
           Input::Pad().Pressed(1);
}

bool CancelPressed() {
    return Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Backspace) ||
           Input::Pad().Pressed(0);
}

bool DirectionPushed() {
    return Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::Right) ||
           Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::Down);
}

}  // namespace

bool StandaloneInputModule::IsModuleSupported() const {
    return forceModuleActive_ || Input::MousePresent() || Input::TouchSupported();
}

bool StandaloneInputModule::ShouldActivateModule() const {
    if (!PointerInputModule::ShouldActivateModule()) return false;
    // Mouse movement is the difference between the last two samples taken by UpdateModule.
    return forceModuleActive_ || SubmitPressed() || CancelPressed() ||
           Input::GetAxisRaw("Horizontal") != 0 || Input::GetAxisRaw("Vertical") != 0 ||
           (mousePosition_ - lastMousePosition_).SqrMagnitude() > 0 ||
           Input::GetMouseButtonDown(0) || Input::TouchCount() > 0;
}

void StandaloneInputModule::ActivateModule() {
    // Both samples start equal, so movement from before activation does not count.
    mousePosition_ = lastMousePosition_ = Input::MousePosition();
    EventSystem* es = GetEventSystem();
    SceneObject* toSelect = es->CurrentSelectedGameObject();
    // An existing selection is kept; the first selected object is only the fallback.
    if (!toSelect) toSelect = es->FirstSelectedGameObject();
    es->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule() {
    ClearSelection();
}

void StandaloneInputModule::UpdateModule() {
    lastMousePosition_ = mousePosition_;
    mousePosition_ = Input::MousePosition();
}

void StandaloneInputModule::Process() {
    EventSystem* es = GetEventSystem();
    bool used = SendUpdateEventToSelectedObject();
    // The mouse is skipped when touches were handled, so one touch is not also processed as a
    // mouse action.
    if (!ProcessTouchEvents() && Input::MousePresent()) ProcessMouseEvent();
    if (es->SendNavigationEvents()) {
        const Vector2 raw{Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")};
        // Each step runs only if the one before left the input unused: update, then move, then
        // submit or cancel.
        if (!used) used = SendMoveEventToSelectedObject(raw, DirectionPushed());
        if (!used) SendSubmitEventToSelectedObject(SubmitPressed(), CancelPressed());
    }
}

}  // namespace platform
