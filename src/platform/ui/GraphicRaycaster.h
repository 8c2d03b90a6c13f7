#pragma once

#include "platform/ui/BaseRaycaster.h"

namespace platform {

class Binder;
class Canvas;

// Pointer hit-testing for the canvas on its object: every graphic of the canvas that is drawn,
// is a raycast target and contains the pointer (as its canvas groups and raycast filters allow)
// is a hit, topmost first. Switching the component off makes the canvas ignore the pointer.
class GraphicRaycaster : public BaseRaycaster {
public:
    bool IgnoreReversedGraphics() const { return ignoreReversedGraphics_; }
    void SetIgnoreReversedGraphics(bool v) { ignoreReversedGraphics_ = v; }

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* EventCamera() const override;
    void Bind(Binder& b);

private:
    Canvas* GetCanvas() const;
    bool ignoreReversedGraphics_ = true;
};

}  // namespace platform
