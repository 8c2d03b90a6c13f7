#pragma once

#include <memory>

#include "platform/assets/EnumNames.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RaycastFilter.h"

namespace platform {

class Sprite;

// A sprite in an interface rectangle.
// - Simple: the sprite stretched over the rectangle (optionally keeping its aspect).
// - Sliced: nine-patch by the sprite's border (corners keep their size; borders shrink when the
//   rectangle is smaller than both together); fillCenter false leaves the middle out.
// - Tiled: the sprite repeated at its native size (sprites with a border are sliced instead).
// - Filled: only part of the sprite, by fillAmount (0..1): Horizontal and Vertical grow from the
//   origin edge; Radial90, Radial180 and Radial360 sweep around a corner, an edge's middle or
//   the centre, clockwise or not. Fill origins: Horizontal Left 0 / Right 1; Vertical Bottom 0 /
//   Top 1; Radial90 BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; Radial180 Bottom 0,
//   Left 1, Top 2, Right 3; Radial360 Bottom 0, Right 1, Top 2, Left 3.
// Without a sprite it draws its colour (over the material's "_MainTex" when that is set).
class Image : public Graphic, public ILayoutElement, public RaycastFilter {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Shown instead of the sprite while set (sprite-swap transitions).
    const std::shared_ptr<Sprite>& OverrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    const std::shared_ptr<Sprite>& ActiveSprite() const {
        return overrideSprite_ ? overrideSprite_ : sprite_;
    }

    Type GetType() const { return type_; }
    void SetType(Type t);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int v);
    float PixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float v);
    // Pointer hits need at least this alpha of the sprite under the pointer (0: any).
    float AlphaHitTestMinimumThreshold() const { return alphaHitThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float v) { alphaHitThreshold_ = v; }

    // Sprite pixels per interface unit: the sprite's pixels per unit over the canvas's reference.
    float PixelsPerUnit() const;
    // Sizes the rectangle to the sprite's pixel size (anchors collapse to the lower anchor).
    void SetNativeSize();

    Texture* MainTexture() const override;
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    void Bind(Binder& b);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void Simple(VertexHelper& vh);
    void Sliced(VertexHelper& vh);
    void Tiled(VertexHelper& vh);
    void Filled(VertexHelper& vh);
    Rect DrawingRect(bool preserveAspect) const;

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float ppuMultiplier_ = 1;
    float alphaHitThreshold_ = 0;
};

}  // namespace platform

ADV_ENUM_NAMES(platform::Image::Type, {"Simple", platform::Image::Type::Simple},
               {"Sliced", platform::Image::Type::Sliced}, {"Tiled", platform::Image::Type::Tiled},
               {"Filled", platform::Image::Type::Filled})
ADV_ENUM_NAMES(platform::Image::FillMethod, {"Horizontal", platform::Image::FillMethod::Horizontal},
               {"Vertical", platform::Image::FillMethod::Vertical},
               {"Radial90", platform::Image::FillMethod::Radial90},
               {"Radial180", platform::Image::FillMethod::Radial180},
               {"Radial360", platform::Image::FillMethod::Radial360})
