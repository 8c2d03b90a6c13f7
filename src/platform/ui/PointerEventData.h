#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector2.h"
#include "platform/ui/BaseEventData.h"
#include "platform/ui/RaycastResult.h"

namespace platform {

// A pointer (mouse button or finger) as the input module tracks it across frames. Objects are
// held weakly, so a pointer over an object that is destroyed simply forgets it.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };

    using BaseEventData::BaseEventData;
    const char* TypeName() const override { return "PointerEventData"; }

    Ref<SceneObject> pointerEnter;     // the object the pointer is over (entered)
    Ref<SceneObject> pointerPress;     // the object that received the press
    Ref<SceneObject> lastPress;        // the previous press's object
    Ref<SceneObject> rawPointerPress;  // the object under the pointer when pressed
    Ref<SceneObject> pointerDrag;      // the object receiving drag events
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<SceneObject>> hovered;  // objects the pointer is inside
    bool eligibleForClick = false;
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    double clickTime = 0;  // unscaled seconds of the last click
    int clickCount = 0;
    Vector2 scrollDelta;
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;

    // Sets the pressed object; the one it replaces becomes lastPress (double-click counting).
    void SetPointerPress(SceneObject* object) {
        if (pointerPress.Get() == object) return;
        lastPress = pointerPress;
        pointerPress = object;
    }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0; }
};

}  // namespace platform
