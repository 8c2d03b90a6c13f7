#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class BaseRaycaster;

// One hit of a pointer on an interface element. Objects are held weakly: a result kept past the
// object's destruction reads as empty.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    BaseRaycaster* module = nullptr;  // valid during the frame of the raycast
    float distance = 0;
    int index = 0;          // order in the raycast's result list
    int depth = 0;          // drawing order within its canvas (higher is on top)
    int sortingOrder = 0;   // its canvas's sorting order
    float cameraDepth = 0;  // depth of its event camera (overlays above every camera)
    Vector3 worldPosition;
    Vector2 screenPosition;

    bool IsValid() const { return gameObject.Get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

}  // namespace platform
