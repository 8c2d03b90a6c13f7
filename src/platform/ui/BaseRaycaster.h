#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RaycastResult.h"

namespace platform {

class Camera;
class PointerEventData;

// Finds what a pointer is over; the event system asks every enabled raycaster and sorts the
// hits (higher camera depth, then higher sorting order, then higher drawing depth first).
class BaseRaycaster : public Component {
public:
    virtual void Raycast(const PointerEventData& eventData,
                         std::vector<RaycastResult>& results) = 0;
    virtual Camera* EventCamera() const = 0;
    static const std::vector<BaseRaycaster*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
