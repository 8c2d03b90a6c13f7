#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace platform {

class Binder;
class Sprite;

// A sprite that marks an area for sprite renderers to be masked by. The renderer keeps the
// sprite as state; drawing does not clip by it.
class SpriteMask : public Component {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    void Bind(Binder& b);

private:
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace platform
