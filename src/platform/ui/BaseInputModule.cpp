/*
 * Shared helpers for input modules: they fill the reusable event data, reduce a stick vector to a
 * direction, and track which objects the pointer is inside. HandlePointerExitAndEnter carries its
 * state between calls in the pointer's own data, in pointerEnter and hovered.
 */
#include "platform/ui/BaseInputModule.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

EventSystem* BaseInputModule::GetEventSystem() const {
    return Owner()->GetComponent<EventSystem>();
}

void BaseInputModule::OnDisable() {
    if (EventSystem* es = GetEventSystem()) es->ForgetModule(this);
}

BaseEventData& BaseInputModule::GetBaseEventData() {
    baseEventData_ = BaseEventData(GetEventSystem());
    return baseEventData_;
}

AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone) {
    AxisEventData& d = axisEventData_;
    d = AxisEventData(GetEventSystem());
    d.moveVector = {x, y};
    d.moveDir = DetermineMoveDirection(x, y, moveDeadZone);
    return d;
}

// Compares squared lengths to avoid a root. Ties go to the vertical axis: (0.5, 0.5) with a dead
// zone of 0.6 gives 0.5 against 0.36, so it counts, and the result is Up.
MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
    if (x * x + y * y < deadZone * deadZone) return MoveDirection::None;
    if (std::abs(x) > std::abs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& results) {
    for (const RaycastResult& r : results) {
        if (r.IsValid()) return r;
    }
    return {};
}

SceneObject* BaseInputModule::FindCommonRoot(SceneObject* a, SceneObject* b) {
    if (!a || !b) return nullptr;
    for (SceneObject* x = a; x; x = x->Parent()) {
        for (SceneObject* y = b; y; y = y->Parent()) {
            if (x == y) return x;
        }
    }
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data,
                                                SceneObject* newEnterTarget) {
    if (!newEnterTarget || !data.pointerEnter) {
        // Iterates over a copy, because a handler may change data.hovered while the exits are
        // being sent.
        const auto hovered = data.hovered;
        for (const auto& h : hovered)
            ExecuteEvents::Execute(h.Get(), data, &IPointerExitHandler::OnPointerExit);
        data.hovered.clear();
        if (!newEnterTarget) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnterTarget && newEnterTarget) return;
    // With no previous target the root is null, so enter goes all the way up the tree. Moving
    // between siblings B and C under A sends exit to B and enter to C, and nothing to A.
    SceneObject* commonRoot = FindCommonRoot(data.pointerEnter.Get(), newEnterTarget);
    if (SceneObject* old = data.pointerEnter.Get()) {
        for (SceneObject* t = old; t && t != commonRoot; t = t->Parent()) {
            // A handler may destroy the object it is called on; `keep` then tests false and the
            // walk stops before t->Parent() would read a dead object.
            Ref<SceneObject> keep(t);
            ExecuteEvents::Execute(t, data, &IPointerExitHandler::OnPointerExit);
            std::erase_if(data.hovered,
                          [&](const Ref<SceneObject>& r) { return r.Get() == t || !r; });
            if (!keep) break;
        }
    }
    data.pointerEnter = newEnterTarget;
    for (SceneObject* t = newEnterTarget; t && t != commonRoot; t = t->Parent()) {
        Ref<SceneObject> keep(t);
        ExecuteEvents::Execute(t, data, &IPointerEnterHandler::OnPointerEnter);
        if (!keep) break;
        data.hovered.emplace_back(t);
    }
}

}  // namespace platform
