#pragma once

#include <string>

namespace platform {

class BaseInputModule;
class EventSystem;
class SceneObject;

// What every interface event carries: the event system and whether a handler used it.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system) : eventSystem_(system) {}
    virtual ~BaseEventData() = default;
    // "BaseEventData", "PointerEventData" or "AxisEventData".
    virtual const char* TypeName() const { return "BaseEventData"; }

    EventSystem* GetEventSystem() const { return eventSystem_; }
    BaseInputModule* CurrentInputModule() const;
    SceneObject* SelectedObject() const;
    void SetSelectedObject(SceneObject* object);

    bool Used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    EventSystem* eventSystem_;
    bool used_ = false;
};

}  // namespace platform
