#pragma once

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/ui/RaycastFilter.h"

namespace platform {

class Binder;

// Clips everything drawn below its object to its rectangle, and keeps the pointer from hitting
// what lies outside it. RectMask2D and Mask are the two authored forms.
class RectClipper : public Component, public RaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    // Whether the clipper's own graphic is drawn (Mask can hide it).
    virtual bool ShowsOwnGraphic() const { return true; }
    // Whether it also clips by its graphic's shape (the alpha of its picture), through the
    // stencil buffer.
    virtual bool ClipsByShape() const { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
