#pragma once

#include <memory>
#include <vector>

#include "platform/anim/Animatable.h"
#include "platform/core/Component.h"

namespace platform {
class Binder;
class Image;
class RectTransform;
class Sprite;
}  // namespace platform

// An elevator door leaf: each frame its image shows the sprite the clip selects (while
// spriteChangeFlag is on), and its rectangle takes the clip's width and x position.
class ElevatorController : public platform::Component, public platform::Animatable {
public:
    platform::RectTransform* rect = nullptr;  // the object's own when not set
    platform::Image* texImage = nullptr;      // the object's own when not set
    std::vector<std::shared_ptr<platform::Sprite>> sprites;
    bool spriteChangeFlag = true;
    int spriteNumber = 0;
    float width = 1;  // 0..1280
    float posX = 0;   // -1280..1280
    float blur = 1;   // kept for the data; nothing reads them
    float rangeX = 2;
    float rangeY = 1;

    void BindAnimated(platform::AnimatedFields& f) override;
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void LateUpdate() override;
};
