#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class RectTransform;
}  // namespace platform

// Pins an interface element to the top edge of its parent at a set height, once, when it
// starts: pivot and anchors to (pivot x, 1), position (its x, startPosY).
class TEST final : public platform::Component {
public:
    platform::Ref<platform::RectTransform> rect;
    float startPosY = 463;

    void Bind(platform::Binder& b);

protected:
    void Start() override;
};
