#pragma once

#include "platform/core/Component.h"

namespace platform {

class RenderTarget;

// A component on a camera's object that post-processes what the camera drew. When a camera has
// enabled image effects it draws into a temporary target; each effect then copies from its
// source to its destination (typically with Graphics::Blit through its materials), the last one
// into the camera's real target (nullptr: the screen).
class ImageEffect : public Component {
public:
    virtual void OnRenderImage(RenderTarget& source, RenderTarget* destination) = 0;
};

}  // namespace platform
