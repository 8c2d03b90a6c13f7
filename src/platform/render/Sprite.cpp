/*
 * Builds sprites and turns their pixel rects into what a quad needs: texture coordinates from Uv
 * and world-unit corners from Corners. The shorter Create forwards to the full one, whose checks
 * keep zero out of the later divisions by texture size and pixels per unit.
 */
#include "platform/render/Sprite.h"

#include <stdexcept>

namespace platform {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border, std::string name) {
    if (!texture) throw std::invalid_argument("a sprite needs a texture");
    // The rect may touch the texture's right and top edges, but an empty one is refused.
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
        rect.xMax() > static_cast<float>(texture->Width()) ||
        rect.yMax() > static_cast<float>(texture->Height())) {
        throw std::out_of_range("sprite rectangle outside its texture '" + texture->Name() + "'");
    }
    if (pixelsPerUnit <= 0) throw std::out_of_range("pixels per unit must be positive");
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    s->border_ = border;
    // The fallback name is read through s->texture_, since the texture parameter was moved from
    // above.
    s->name_ = name.empty() ? s->texture_->Name() : std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (!texture) throw std::invalid_argument("a sprite needs a texture");
    // The size is taken before the texture is moved into the call below.
    const Rect r(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit);
}

std::array<float, 4> Sprite::Uv() const {
    const float w = static_cast<float>(texture_->Width());
    const float h = static_cast<float>(texture_->Height());
    return {rect_.x / w, rect_.y / h, rect_.xMax() / w, rect_.yMax() / h};
}

std::array<Vector2, 4> Sprite::Corners() const {
    const Vector2 p = PivotPixels();
    // A 200x100 rect with a centred pivot at 100 pixels per unit gives p = (100, 50), so the
    // corners run from (-1, -0.5) to (1, 0.5).
    const float x0 = -p.x / pixelsPerUnit_, y0 = -p.y / pixelsPerUnit_;
    const float x1 = (rect_.width - p.x) / pixelsPerUnit_,
                y1 = (rect_.height - p.y) / pixelsPerUnit_;
    return {Vector2{x0, y0}, Vector2{x0, y1}, Vector2{x1, y1}, Vector2{x1, y0}};
}

std::shared_ptr<Sprite> Sprite::Clone() const {
    auto s = std::make_shared<Sprite>(*this);
    s->name_ = name_ + "(Clone)";
    return s;
}

}  // namespace platform
