#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/BaseEventData.h"
#include "platform/ui/RaycastResult.h"

namespace platform {

class BaseInputModule;
class Binder;
class PointerEventData;

// Routes input to the interface. It holds the selected object; each frame (before every other
// component's update) it picks the input module on its object that wants to run (the first one,
// in component order, that is supported and asks to be active; a replaceable module is simply
// another component) and lets it process: the module turns devices into events (select,
// deselect, update-selected, move, submit, cancel and the pointer events) and sends them.
class EventSystem : public Component {
public:
    // The most recently enabled event system.
    static EventSystem* Current();

    SceneObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    SceneObject* FirstSelectedGameObject() const { return firstSelected_.Get(); }
    void SetFirstSelectedGameObject(SceneObject* o) { firstSelected_ = o; }
    bool SendNavigationEvents() const { return sendNavigationEvents_; }
    void SetSendNavigationEvents(bool v) { sendNavigationEvents_ = v; }
    int PixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int v) { pixelDragThreshold_ = v; }
    BaseInputModule* CurrentInputModule() const { return current_; }
    bool AlreadySelecting() const { return selecting_; }
    // Whether the program's window has the focus (always true without a window).
    bool IsFocused() const;

    // Deselects the old object, selects the new one (each through its handlers, with the given
    // event data, or a fresh one). Selecting while a selection is under way is refused.
    void SetSelectedGameObject(SceneObject* selected, BaseEventData* eventData = nullptr);
    // Every enabled raycaster's hits, sorted topmost first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Re-chooses the module and lets it process, as a frame does (tests call it directly).
    void Tick();
    // A module going away stops being the current one.
    void ForgetModule(const BaseInputModule* module);

    int ExecutionOrder() const override { return -1000; }
    void Bind(Binder& b);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Tick(); }

private:
    Ref<SceneObject> selected_;
    Ref<SceneObject> firstSelected_;
    bool sendNavigationEvents_ = true;
    int pixelDragThreshold_ = 10;
    bool selecting_ = false;
    BaseInputModule* current_ = nullptr;
};

}  // namespace platform
