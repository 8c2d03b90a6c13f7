#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/AxisEventData.h"
#include "platform/ui/BaseEventData.h"
#include "platform/ui/RaycastResult.h"

namespace platform {

class EventSystem;
class PointerEventData;
class SceneObject;

// Base of the components that turn input into interface events; the event system on the same
// object runs the active one each frame. To replace the input handling, add a module of one's
// own (derived from this, or from PointerInputModule for pointer handling) and switch the
// others off, or let ShouldActivateModule decide.
class BaseInputModule : public Component {
public:
    // One frame's work: send the events.
    virtual void Process() = 0;
    virtual bool IsModuleSupported() const { return true; }
    virtual bool ShouldActivateModule() const { return IsActiveAndEnabled(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    // Called every frame on every enabled module before one is chosen.
    virtual void UpdateModule() {}
    virtual bool IsPointerOverGameObject(int pointerId) const {
        (void)pointerId;
        return false;
    }

    EventSystem* GetEventSystem() const;

    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6f);
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& results);
    static SceneObject* FindCommonRoot(SceneObject* a, SceneObject* b);

protected:
    void OnDisable() override;

    // Reused event data (reset on each call).
    BaseEventData& GetBaseEventData();
    AxisEventData& GetAxisEventData(float x, float y, float moveDeadZone);
    // Sends exit to what the pointer left and enter to what it entered, along the tree up to
    // (not including) the common ancestor.
    void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnterTarget);

    std::vector<RaycastResult> raycastResultCache_;

private:
    BaseEventData baseEventData_{nullptr};
    AxisEventData axisEventData_{nullptr};
};

}  // namespace platform
