/*
 * Turns changes in the component's flags and its owner's active state into Awake, OnEnable and
 * OnDisable. Refresh compares the wanted state with live_ and acts only on a difference, so
 * repeated calls are harmless.
 */
#include "platform/core/Component.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace platform {

Component::~Component() = default;

std::string Component::ToString() const {
    return (owner_ ? owner_->Name() : std::string()) + " (" + TypeName() + ")";
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Refresh();
}

void Component::Refresh() {
    if (destroyed_ || !owner_) return;
    bool active = owner_->ActiveInHierarchy() && !removed_;
    if (active && !awoken_) {
        // While the world is constructing, awoken_ stays false, so a later Refresh comes through
        // here again.
        if (world_->IsConstructing()) {
            world_->Defer(this);
            return;
        }
        awoken_ = true;
        Awake();
        // Awake may destroy the component or switch off its object, so both are read again.
        if (destroyed_) return;
        active = owner_->ActiveInHierarchy() && !removed_;
    }
    const bool want = active && enabled_ && awoken_;
    if (want && !live_) {
        // Set before OnEnable, so that a nested Refresh does not enable twice.
        live_ = true;
        world_->JoinUpdates(this);
        OnEnable();
    } else if (!want && live_) {
        live_ = false;
        world_->LeaveUpdates();
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return world_->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { world_->StopRoutine(handle); }

void Component::StopAllRoutines() { world_->StopRoutinesOf(this); }

void Component::Destroy(Component* component) {
    if (component && component->owner_) component->owner_->RemoveComponent(component);
}

}  // namespace platform
