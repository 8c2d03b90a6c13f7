/*
 * Feeds the menu context's buttons and the pointer devices into the event system. UpdateModule
 * samples the mouse, ShouldActivateModule compares that sample with the one before, and Process
 * sends the frame's events: the selected object's update, then a move or a submit, then touch or
 * mouse. Without the focus, ActivateModule and Process do nothing and UpdateModule ends an open
 * drag.
 */
#include "input/MyInputModule.h"

#include "input/MyInput.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"

namespace {

// Without the focus a desktop window's input belongs to another program.
bool HasFocus(const platform::EventSystem* es) {
    return !es || es->IsFocused();
}

}  // namespace

bool MyInputModule::IsModuleSupported() const {
    return forceModuleActive_ || platform::Input::MousePresent() ||
           platform::Input::TouchSupported();
}

bool MyInputModule::ShouldActivateModule() const {
    if (!PointerInputModule::ShouldActivateModule()) return false;
    if (forceModuleActive_) return true;
    const MyInputContext& menu = MyInput::Menu();
    return menu.Ok().Push() || menu.Cancel().Push() || menu.Left().Push() || menu.Right().Push() ||
           menu.Down().Push() || menu.Up().Push() ||
           (mousePosition_ - lastMousePosition_).SqrMagnitude() > 0 ||
           platform::Input::GetMouseButtonDown(0) || platform::Input::TouchCount() > 0;
}

void MyInputModule::ActivateModule() {
    platform::EventSystem* es = GetEventSystem();
    if (!HasFocus(es)) return;
    // Both samples start equal, so activation itself does not count as mouse movement.
    mousePosition_ = lastMousePosition_ = platform::Input::MousePosition();
    platform::SceneObject* toSelect = es->CurrentSelectedGameObject();
    if (!toSelect) toSelect = es->FirstSelectedGameObject();
    es->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void MyInputModule::DeactivateModule() {
    ClearSelection();
}

void MyInputModule::UpdateModule() {
    if (HasFocus(GetEventSystem())) {
        // The old sample is kept before the new one is read; their difference is the motion since
        // the last focused update.
        lastMousePosition_ = mousePosition_;
        mousePosition_ = platform::Input::MousePosition();
        return;
    }
    if (inputPointerEvent_ && inputPointerEvent_->pointerDrag && inputPointerEvent_->dragging) {
        platform::ExecuteEvents::Execute(inputPointerEvent_->pointerDrag.Get(), *inputPointerEvent_,
                                         &platform::IEndDragHandler::OnEndDrag);
    }
    // Dropped once the drag has ended, so that further updates without the focus do not end it
    // again.
    inputPointerEvent_ = nullptr;
}

void MyInputModule::Process() {
    platform::EventSystem* es = GetEventSystem();
    if (!HasFocus(es)) return;
    const bool used = SendUpdateEventToSelectedObject();
    // An update event the selected object has used keeps its keys from also moving the selection.
    if (es->SendNavigationEvents() && !used) {
        const MyInputContext& menu = MyInput::Menu();
        platform::Vector2 raw;
        // Opposite directions cancel: Left and Right repeating together give x = 0.
        if (menu.Right().Repeat()) raw.x += 1;
        if (menu.Left().Repeat()) raw.x -= 1;
        if (menu.Up().Repeat()) raw.y += 1;
        if (menu.Down().Repeat()) raw.y -= 1;
        const bool pushed =
            menu.Left().Push() || menu.Right().Push() || menu.Down().Push() || menu.Up().Push();
        // Ok and Cancel are passed on only when no move was sent.
        if (!SendMoveEventToSelectedObject(raw, pushed)) {
            SendSubmitEventToSelectedObject(menu.Ok().Push(), menu.Cancel().Push());
        }
    }
    if (!ProcessTouchEvents() && platform::Input::MousePresent()) ProcessMouseEvent();
}
