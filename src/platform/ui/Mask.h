#pragma once

#include "platform/ui/RectClipper.h"

namespace platform {

// Masks the objects below by this object's graphic. The mask is its rectangle: graphics below
// are clipped to it; showMaskGraphic false hides the graphic itself.
class Mask : public RectClipper {
public:
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }
    bool ShowsOwnGraphic() const override { return showMaskGraphic_; }
    void Bind(Binder& b);

private:
    bool showMaskGraphic_ = true;
};

}  // namespace platform
