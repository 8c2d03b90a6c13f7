#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class SceneObject;
class World;

// Behaviour attached to a scene object. The world calls, in this order over a component's life:
// Awake (when its object is first active), OnEnable (each time it becomes active and enabled),
// Start (once, before its first Update), Update and LateUpdate (each frame while active and
// enabled), OnDisable, and OnDestroy. Lower ExecutionOrder values update first; input and the
// event system use negative orders so that everything else sees this frame's buttons.
class Component : public Object {
public:
    ~Component() override;

    SceneObject* Owner() const { return owner_; }
    std::string ToString() const override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return live_; }
    virtual int ExecutionOrder() const { return 0; }

    // Starts a routine on this component: its first segment runs at once, later segments once
    // per frame after all updates. It stops, without running further, when this component's
    // object is switched off or when the component is destroyed. Disabling only the component
    // does not stop it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Removes a component at the end of the frame.
    static void Destroy(Component* component);

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base bodies note that the class has nothing to do each frame, so that the world stops
    // calling it until it is enabled again. An override must therefore not call them.
    virtual void Update() { updateIsEmpty_ = true; }
    virtual void LateUpdate() { lateUpdateIsEmpty_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object was moved under another parent, or its children changed.
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

private:
    friend class SceneObject;
    friend class World;

    // Brings OnEnable/OnDisable (and a first Awake) in line with the object's state.
    void Refresh();

    SceneObject* owner_ = nullptr;
    World* world_ = nullptr;
    uint64_t sequence_ = 0;
    // Place in the world's update list, or in its list of those still to join (slotPending_);
    // kNoSlot while it is in neither (not live, or nothing to do each frame).
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    size_t updateSlot_ = kNoSlot;
    bool slotPending_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable delivered and not yet followed by OnDisable
    bool started_ = false;
    bool updateIsEmpty_ = false;      // the class keeps the base Update
    bool lateUpdateIsEmpty_ = false;  // the class keeps the base LateUpdate
    bool removed_ = false;
    bool destroyed_ = false;
};

}  // namespace platform
