#pragma once

#include "platform/ui/RectClipper.h"

namespace platform {

// Masks the objects below by this object's graphic: graphics below are drawn only where the
// graphic's picture is not transparent (and within its rectangle). Masks nest: inside another
// mask only what both let through shows. showMaskGraphic false hides the graphic itself but
// keeps its shape as the mask.
class Mask : public RectClipper {
public:
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }
    bool ShowsOwnGraphic() const override { return showMaskGraphic_; }
    bool ClipsByShape() const override { return true; }
    void Bind(Binder& b);

private:
    bool showMaskGraphic_ = true;
};

}  // namespace platform
