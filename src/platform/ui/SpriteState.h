#pragma once

#include <memory>

namespace platform {

class Binder;
class Sprite;

// The sprites of a selectable's sprite-swap transition (none: the image's own sprite).
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;

    void Bind(Binder& b);
};

}  // namespace platform
