#pragma once

#include "platform/ui/RectClipper.h"

namespace platform {

// Clips the objects below to this object's rectangle (scroll view viewports).
class RectMask2D : public RectClipper {
public:
    void Bind(Binder&) {}
};

}  // namespace platform
