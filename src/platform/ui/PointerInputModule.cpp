/*
 * Turns the frame's touch and mouse input into pointer events, and move, submit and cancel input
 * into events for the selected object. Each pointer has one PointerEventData in pointers_,
 * refreshed by a raycast and then passed through the press, move and drag steps, which carry their
 * progress from frame to frame in its fields. A finger's data is dropped when it lifts, with its
 * click history kept in memory_ for the next touch of the same id. Mouse buttons have separate
 * data but share one position and one raycast. Held directions are timed by the unscaled clock and
 * the move fields.
 */
#include "platform/ui/PointerInputModule.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Binder.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"

namespace platform {

// Finds the pointer by a linear search and returns true only when it had to create one, which
// callers use to start its position without a jump. The data sits behind a unique_ptr, so a
// pointer handed out earlier stays good when pointers_ grows.
bool PointerInputModule::GetPointerData(int id, PointerEventData*& data, bool create) {
    for (auto& [pid, p] : pointers_) {
        if (pid == id) {
            data = p.get();
            return false;
        }
    }
    if (!create) {
        data = nullptr;
        return false;
    }
    auto p = std::make_unique<PointerEventData>(GetEventSystem());
    p->pointerId = id;
    // A finger lifted and put down again keeps its last press, so that double taps count.
    for (const Memory& m : memory_) {
        if (m.id == id) {
            p->lastPress = m.lastPress;
            p->clickTime = m.clickTime;
            p->clickCount = m.clickCount;
        }
    }
    data = p.get();
    pointers_.emplace_back(id, std::move(p));
    return true;
}

// Saves the click history, then destroys the data, so no caller may use the pointer afterwards.
// There is one memory entry per id: a second removal overwrites the first.
void PointerInputModule::RemovePointerData(const PointerEventData* data) {
    for (auto it = pointers_.begin(); it != pointers_.end(); ++it) {
        if (it->second.get() != data) continue;
        const PointerEventData& p = *it->second;
        auto mem = std::find_if(memory_.begin(), memory_.end(),
                                [&](const Memory& m) { return m.id == p.pointerId; });
        // After a normal release pointerPress is already empty and the object has moved to
        // lastPress; a pointer removed while still down has it in pointerPress.
        Ref<SceneObject> last = p.pointerPress ? p.pointerPress : p.lastPress;
        if (mem == memory_.end()) {
            memory_.push_back({p.pointerId, last, p.clickTime, p.clickCount});
        } else {
            *mem = {p.pointerId, last, p.clickTime, p.clickCount};
        }
        // The event last handled may be the one about to be freed, so the raw pointer is cleared
        // first.
        if (inputPointerEvent_ == data) inputPointerEvent_ = nullptr;
        pointers_.erase(it);
        return;
    }
}

// The result is owned by pointers_ and lasts until RemovePointerData is called for it.
PointerEventData* PointerInputModule::GetLastPointerEventData(int id) const {
    for (const auto& [pid, p] : pointers_) {
        if (pid == id) return p.get();
    }
    return nullptr;
}

// A lifted finger has no data any more, so its id gives false.
bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* p = GetLastPointerEventData(pointerId);
    return p && p->pointerEnter;
}

// A button that goes down and up within one frame reports both, so ProcessMousePress runs the
// press and then the release and the quick click is not lost.
PointerInputModule::FramePressState PointerInputModule::StateForMouseButton(int button) {
    const bool pressed = Input::GetMouseButtonDown(button);
    const bool released = Input::GetMouseButtonUp(button);
    if (pressed && released) return FramePressState::PressedAndReleased;
    if (pressed) return FramePressState::Pressed;
    if (released) return FramePressState::Released;
    return FramePressState::NotChanged;
}

PointerEventData* PointerInputModule::GetTouchPointerEventData(const Touch& touch, bool& pressed,
                                                               bool& released) {
    PointerEventData* p = nullptr;
    const bool created = GetPointerData(touch.fingerId, p, true);
    p->Reset();
    // A finger first seen in a later phase still counts as pressed. If that phase is Ended,
    // pressed and released are both true and the whole tap is handled in one frame.
    pressed = created || touch.phase == TouchPhase::Began;
    released = touch.phase == TouchPhase::Canceled || touch.phase == TouchPhase::Ended;
    if (created) p->position = touch.position;
    // The delta needs the old position, so it is taken before position is overwritten. A landing
    // finger has not moved, even when its id was already tracked somewhere else.
    p->delta = pressed ? Vector2{} : touch.position - p->position;
    p->position = touch.position;
    p->button = PointerEventData::InputButton::Left;
    if (touch.phase == TouchPhase::Canceled) {
        // With no raycast hit, the release that follows is handled as being over nothing.
        p->pointerCurrentRaycast.Clear();
    } else {
        GetEventSystem()->RaycastAll(*p, raycastResultCache_);
        p->pointerCurrentRaycast = FindFirstRaycast(raycastResultCache_);
        raycastResultCache_.clear();
    }
    return p;
}

// Refreshes all three buttons from one raycast made for the left one. The result is the member
// mouse_, which the next call overwrites.
const PointerInputModule::MouseState& PointerInputModule::GetMousePointerEventData() {
    PointerEventData* left = nullptr;
    const bool created = GetPointerData(kMouseLeftId, left, true);
    left->Reset();
    const Vector2 pos = Input::MousePosition();
    // Starting at the current position makes the first delta zero instead of a jump from the
    // origin.
    if (created) left->position = pos;
    left->delta = pos - left->position;
    left->position = pos;
    left->scrollDelta = Input::MouseScrollDelta();
    left->button = PointerEventData::InputButton::Left;
    GetEventSystem()->RaycastAll(*left, raycastResultCache_);
    left->pointerCurrentRaycast = FindFirstRaycast(raycastResultCache_);
    raycastResultCache_.clear();
    // Copies what the buttons have in common: place, movement, wheel, hit and entered object.
    // Press, drag and click fields are left alone, so each button can hold its own press or drag
    // at the same time.
    auto copy = [&](int id, PointerEventData::InputButton button) {
        PointerEventData* d = nullptr;
        GetPointerData(id, d, true);
        d->Reset();
        d->position = left->position;
        d->delta = left->delta;
        d->scrollDelta = left->scrollDelta;
        d->pointerCurrentRaycast = left->pointerCurrentRaycast;
        d->pointerEnter = left->pointerEnter;
        d->button = button;
        return d;
    };
    PointerEventData* right = copy(kMouseRightId, PointerEventData::InputButton::Right);
    PointerEventData* middle = copy(kMouseMiddleId, PointerEventData::InputButton::Middle);
    mouse_.left = {left, StateForMouseButton(0)};
    mouse_.right = {right, StateForMouseButton(1)};
    mouse_.middle = {middle, StateForMouseButton(2)};
    return mouse_;
}

void PointerInputModule::ProcessMove(PointerEventData& pointerEvent) {
    HandlePointerExitAndEnter(pointerEvent, pointerEvent.pointerCurrentRaycast.gameObject.Get());
}

// Compares squared lengths to avoid a square root, and reaching the threshold is enough: with a
// threshold of 10, a move of (6, 8) gives 36 + 64 = 100 and starts the drag.
bool PointerInputModule::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold,
                                         bool useDragThreshold) {
    if (!useDragThreshold) return true;
    return (pressPos - currentPos).SqrMagnitude() >= threshold * threshold;
}

// Sends nothing while the pointer rests. The threshold is tested only until the drag begins; after
// that each frame with movement sends OnDrag, even if the pointer returns to where it was pressed.
// The frame that begins the drag sends both OnBeginDrag and OnDrag.
void PointerInputModule::ProcessDrag(PointerEventData& pointerEvent) {
    if (!pointerEvent.IsPointerMoving() || !pointerEvent.pointerDrag) return;
    if (!pointerEvent.dragging &&
        ShouldStartDrag(pointerEvent.pressPosition, pointerEvent.position,
                        static_cast<float>(GetEventSystem()->PixelDragThreshold()),
                        pointerEvent.useDragThreshold)) {
        ExecuteEvents::Execute(pointerEvent.pointerDrag.Get(), pointerEvent,
                               &IBeginDragHandler::OnBeginDrag);
        pointerEvent.dragging = true;
    }
    if (pointerEvent.dragging) {
        // A drag cancels the press: whatever was pressed gets its pointer-up now, no click.
        if (pointerEvent.pointerPress.Get() != pointerEvent.pointerDrag.Get()) {
            // When the pressed object is also the dragged one this is skipped, so it keeps its
            // press and can still be clicked on release.
            ExecuteEvents::Execute(pointerEvent.pointerPress.Get(), pointerEvent,
                                   &IPointerUpHandler::OnPointerUp);
            pointerEvent.eligibleForClick = false;
            pointerEvent.SetPointerPress(nullptr);
            pointerEvent.rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute(pointerEvent.pointerDrag.Get(), pointerEvent, &IDragHandler::OnDrag);
    }
}

void PointerInputModule::ClearSelection() {
    // Skips the call when there is no event system or nothing is selected.
    if (EventSystem* es = GetEventSystem(); es && es->CurrentSelectedGameObject()) {
        es->SetSelectedGameObject(nullptr, &GetBaseEventData());
    }
}

// Clears the selection when the select handler found for the pressed object is not the selected
// object. Pressing a part of the selected control finds that same control and keeps it. Nothing is
// selected here; that is left to the handlers.
void PointerInputModule::DeselectIfSelectionChanged(SceneObject* currentOverGo,
                                                    BaseEventData& pointerEvent) {
    if (!ClearsSelectionOnPress()) return;
    SceneObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    EventSystem* es = GetEventSystem();
    if (selectHandler != es->CurrentSelectedGameObject())
        es->SetSelectedGameObject(nullptr, &pointerEvent);
}

void PointerInputModule::PressPointer(PointerEventData& pointerEvent, SceneObject* over,
                                      bool enterOver) {
    pointerEvent.eligibleForClick = true;
    // Movement made in the frame of the press does not count: ProcessDrag returns early on a zero
    // delta, so a drag cannot begin in that frame.
    pointerEvent.delta = {};
    pointerEvent.dragging = false;
    pointerEvent.useDragThreshold = true;
    pointerEvent.pressPosition = pointerEvent.position;
    pointerEvent.pointerPressRaycast = pointerEvent.pointerCurrentRaycast;
    // Runs before OnPointerDown, so a selection made by the down handler is not cleared again.
    DeselectIfSelectionChanged(over, pointerEvent);
    if (enterOver && pointerEvent.pointerEnter.Get() != over) {
        HandlePointerExitAndEnter(pointerEvent, over);
        pointerEvent.pointerEnter = over;
    }
    SceneObject* newPressed =
        ExecuteEvents::ExecuteHierarchy(over, pointerEvent, &IPointerDownHandler::OnPointerDown);
    // An object that handles clicks but not pointer-down still has to be recorded as pressed, or
    // ReleasePointer would have nothing to match.
    if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const double now = Time::UnscaledSeconds();
    // Must be compared before SetPointerPress below, which replaces lastPress. The time runs from
    // press to press: presses on one object at 10.0, 10.2 and 10.6 seconds count 1, 2 and then 1
    // again, as the last gap is 0.4.
    if (newPressed && newPressed == pointerEvent.lastPress.Get()) {
        pointerEvent.clickCount =
            now - pointerEvent.clickTime < 0.3 ? pointerEvent.clickCount + 1 : 1;
    } else {
        pointerEvent.clickCount = 1;
    }
    pointerEvent.SetPointerPress(newPressed);
    pointerEvent.rawPointerPress = over;
    pointerEvent.clickTime = now;
    // Only a candidate: the drag begins in ProcessDrag once the pointer has moved far enough.
    pointerEvent.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (pointerEvent.pointerDrag) {
        ExecuteEvents::Execute(pointerEvent.pointerDrag.Get(), pointerEvent,
                               &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

// Order of events: pointer-up, then either a click or a drop, then end of drag. The fields are
// cleared only after the events that read them, so handlers still see the press and the drag.
void PointerInputModule::ReleasePointer(PointerEventData& pointerEvent, SceneObject* over) {
    ExecuteEvents::Execute(pointerEvent.pointerPress.Get(), pointerEvent,
                           &IPointerUpHandler::OnPointerUp);
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the release to resolve to the same handler as the press. The first test keeps
    // an empty press from matching an empty handler.
    if (pointerEvent.pointerPress && pointerEvent.pointerPress.Get() == clickHandler &&
        pointerEvent.eligibleForClick) {
        ExecuteEvents::Execute(pointerEvent.pointerPress.Get(), pointerEvent,
                               &IPointerClickHandler::OnPointerClick);
    } else if (pointerEvent.pointerDrag && pointerEvent.dragging) {
        ExecuteEvents::ExecuteHierarchy(over, pointerEvent, &IDropHandler::OnDrop);
    }
    pointerEvent.eligibleForClick = false;
    // Moves the pressed object into lastPress, which the next press compares for double clicks. If
    // a drag already cancelled the press, this changes nothing and lastPress keeps its value.
    pointerEvent.SetPointerPress(nullptr);
    pointerEvent.rawPointerPress = nullptr;
    if (pointerEvent.pointerDrag && pointerEvent.dragging) {
        ExecuteEvents::Execute(pointerEvent.pointerDrag.Get(), pointerEvent,
                               &IEndDragHandler::OnEndDrag);
    }
    pointerEvent.dragging = false;
    pointerEvent.pointerDrag = nullptr;
}

void PointerInputModule::ProcessTouchPress(PointerEventData& pointerEvent, bool pressed,
                                           bool released) {
    SceneObject* over = pointerEvent.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        // A finger was over nothing until it landed.
        PressPointer(pointerEvent, over, true);
        inputPointerEvent_ = &pointerEvent;
    }
    if (released) {
        ReleasePointer(pointerEvent, over);
        // A lifted finger is over nothing any more.
        ExecuteEvents::ExecuteHierarchy(pointerEvent.pointerEnter.Get(), pointerEvent,
                                        &IPointerExitHandler::OnPointerExit);
        pointerEvent.pointerEnter = nullptr;
        inputPointerEvent_ = &pointerEvent;
    }
}

void PointerInputModule::ProcessMousePress(const ButtonState& button) {
    PointerEventData& pointerEvent = *button.eventData;
    SceneObject* over = pointerEvent.pointerCurrentRaycast.gameObject.Get();
    if (button.PressedThisFrame()) {
        // The mouse hovers before it is pressed, so entering is left to ProcessMove instead of
        // being part of the press.
        PressPointer(pointerEvent, over, false);
        inputPointerEvent_ = &pointerEvent;
    }
    if (button.ReleasedThisFrame()) {
        ReleasePointer(pointerEvent, over);
        // What the pointer moved over while something else was held gets its enter now.
        if (over != pointerEvent.pointerEnter.Get()) {
            HandlePointerExitAndEnter(pointerEvent, nullptr);
            HandlePointerExitAndEnter(pointerEvent, over);
        }
        inputPointerEvent_ = &pointerEvent;
    }
}

// A finger still down goes on to move and drag; a lifted one is removed instead.
bool PointerInputModule::ProcessTouchEvents() {
    const int count = Input::TouchCount();
    for (int i = 0; i < count; ++i) {
        const Touch& touch = Input::GetTouch(i);
        if (touch.indirect) continue;
        bool pressed = false, released = false;
        PointerEventData* p = GetTouchPointerEventData(touch, pressed, released);
        ProcessTouchPress(*p, pressed, released);
        if (!released) {
            ProcessMove(*p);
            ProcessDrag(*p);
        } else {
            // Has to come last, because it frees p after the release events have used it.
            RemovePointerData(p);
        }
    }
    return count > 0;
}

void PointerInputModule::ProcessMouseEvent() {
    const MouseState& m = GetMousePointerEventData();
    // Recorded before the presses, so it holds the object under the mouse even if a handler
    // changes things.
    currentFocusedObject_ = m.left.eventData->pointerCurrentRaycast.gameObject;
    ProcessMousePress(m.left);
    // Only the left pointer drives hovering, since all three buttons are at the same place.
    ProcessMove(*m.left.eventData);
    ProcessDrag(*m.left.eventData);
    ProcessMousePress(m.right);
    ProcessDrag(*m.right.eventData);
    ProcessMousePress(m.middle);
    ProcessDrag(*m.middle.eventData);
    PointerEventData& left = *m.left.eventData;
    if (left.IsScrolling()) {
        ExecuteEvents::ExecuteHierarchy(left.pointerCurrentRaycast.gameObject.Get(), left,
                                        &IScrollHandler::OnScroll);
    }
}

// Returns whether the selected object used the event, so that the caller can hold back navigation
// for this frame.
bool PointerInputModule::SendUpdateEventToSelectedObject() {
    EventSystem* es = GetEventSystem();
    SceneObject* selected = es ? es->CurrentSelectedGameObject() : nullptr;
    if (!selected) return false;
    BaseEventData& data = GetBaseEventData();
    ExecuteEvents::Execute(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    return data.Used();
}

// With the default settings, a direction pushed at 0 s is sent at once, again just after 0.5 s,
// and then about every 0.1 s. The count tells the first repeat from the later ones, and letting go
// sets it back to zero.
bool PointerInputModule::SendMoveEventToSelectedObject(Vector2 raw, bool pushed) {
    const double now = Time::UnscaledSeconds();
    if (Mathf::Approximately(raw.x, 0) && Mathf::Approximately(raw.y, 0)) {
        consecutiveMoveCount_ = 0;
        return false;
    }
    // A positive dot product means less than a quarter turn from the last move sent; a right angle
    // gives 0 and counts as a new direction.
    const bool similar = Vector2::Dot(raw, lastMoveVector_) > 0;
    if (!pushed) {
        // The long delay applies only after the first move in a direction. A turn while holding
        // waits just the repeat interval.
        const double wait =
            similar && consecutiveMoveCount_ == 1 ? repeatDelay_ : 1.0 / inputActionsPerSecond_;
        if (now <= prevActionTime_ + wait) return false;
    }
    AxisEventData& axis = GetAxisEventData(raw.x, raw.y, 0.6f);
    if (axis.moveDir == MoveDirection::None) {
        consecutiveMoveCount_ = 0;
        return false;
    }
    ExecuteEvents::Execute(GetEventSystem()->CurrentSelectedGameObject(), axis,
                           &IMoveHandler::OnMove);
    // A new direction starts again at 1 after the increment, so its next repeat waits the long
    // delay.
    if (!similar) consecutiveMoveCount_ = 0;
    ++consecutiveMoveCount_;
    prevActionTime_ = now;
    lastMoveVector_ = raw;
    return axis.Used();
}

// Both events share one data object, and the result tells whether it was used.
bool PointerInputModule::SendSubmitEventToSelectedObject(bool submit, bool cancel) {
    SceneObject* selected = GetEventSystem()->CurrentSelectedGameObject();
    if (!selected) return false;
    BaseEventData& data = GetBaseEventData();
    if (submit) ExecuteEvents::Execute(selected, data, &ISubmitHandler::OnSubmit);
    if (cancel)
        ExecuteEvents::Execute(GetEventSystem()->CurrentSelectedGameObject(), data,
                               &ICancelHandler::OnCancel);
    return data.Used();
}

// Binds the settings only; repeat timing and tracked pointers are running state.
void PointerInputModule::Bind(Binder& b) {
    b.Value("inputActionsPerSecond", inputActionsPerSecond_);
    b.Value("repeatDelay", repeatDelay_);
    b.Value("forceModuleActive", forceModuleActive_);
}

}  // namespace platform
