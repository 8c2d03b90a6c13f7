#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"

namespace platform {

// Border widths in pixels of a sprite that is drawn sliced (nine-patch).
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A rectangle of a texture with a pivot, drawn at pixelsPerUnit pixels per world unit. The rect
// is in texture pixels with its origin at the bottom left; the pivot is normalised over the rect
// (0.5, 0.5 is the centre).
class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, SpriteBorder border = {},
                                          std::string name = {});
    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          float pixelsPerUnit = 100.0f);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    const Rect& GetRect() const { return rect_; }
    // Normalised pivot and the pivot in pixels from the rect's bottom-left corner.
    Vector2 Pivot() const { return pivot_; }
    Vector2 PivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const SpriteBorder& Border() const { return border_; }
    // Size in world units.
    Vector2 UnitSize() const {
        return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
    }
    // Texture coordinates of the rect: (u0, v0, u1, v1).
    std::array<float, 4> Uv() const;
    // Corners in world units around the pivot: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> Corners() const;
    // A copy that shares the texture, named name + "(Clone)".
    std::shared_ptr<Sprite> Clone() const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
    SpriteBorder border_;
    std::string name_;
};

}  // namespace platform
