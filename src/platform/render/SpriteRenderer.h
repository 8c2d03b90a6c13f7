#pragma once

#include <memory>

#include "platform/assets/EnumNames.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace platform {

class Sprite;

// Draws a sprite at its object's place: its rect at the sprite's pixels per unit around the
// sprite's pivot, tinted with a colour, optionally flipped.
class SpriteRenderer : public Renderer {
public:
    // Whether the sprite masks drawn before it in the pass clip it.
    enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
    MaskInteraction GetMaskInteraction() const { return maskInteraction_; }
    void SetMaskInteraction(MaskInteraction m) { maskInteraction_ = m; }
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }

    void Draw(RenderContext& context) override;
    void Bind(Binder& b);

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    MaskInteraction maskInteraction_ = MaskInteraction::None;
};

}  // namespace platform

ADV_ENUM_NAMES(platform::SpriteRenderer::MaskInteraction,
               {"None", platform::SpriteRenderer::MaskInteraction::None},
               {"VisibleInsideMask", platform::SpriteRenderer::MaskInteraction::VisibleInsideMask},
               {"VisibleOutsideMask",
                platform::SpriteRenderer::MaskInteraction::VisibleOutsideMask})
