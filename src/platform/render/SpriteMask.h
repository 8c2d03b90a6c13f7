#pragma once

#include <memory>

#include "platform/render/Renderer.h"

namespace platform {

class Binder;
class Sprite;

// A sprite that marks an area for sprite renderers: drawn in its place in the sorting order, it
// marks where its sprite is not (almost) transparent, and sprite renderers drawn after it with
// a mask interaction show only inside (or only outside) what the masks of the pass marked. It
// draws no colour.
class SpriteMask : public Renderer {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    void Draw(RenderContext& context) override;
    void Bind(Binder& b);

private:
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace platform
