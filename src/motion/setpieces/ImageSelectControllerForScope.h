#pragma once

#include <memory>
#include <vector>

#include "platform/anim/Animatable.h"
#include "platform/core/Component.h"

namespace platform {
class Binder;
class Image;
class Sprite;
}  // namespace platform

// Shows the sprite of a list that a clip selects by index, each frame while switched to.
class ImageSelectControllerForScope : public platform::Component, public platform::Animatable {
public:
    platform::Image* image = nullptr;
    std::vector<std::shared_ptr<platform::Sprite>> imageType;
    bool spriteChangeFlag = true;
    int spriteNumber = 0;
    bool spriteSetNativeSize = false;

    void BindAnimated(platform::AnimatedFields& f) override;
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool ready = false;
};
