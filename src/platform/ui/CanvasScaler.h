#pragma once

#include <vector>

#include "platform/assets/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace platform {

class Binder;

// Sets the scale factor of the screen-space canvas on its object each frame. ScaleWithScreenSize
// fits the reference resolution (the 1280x720 design by default) to the surface the canvas is
// drawn on: matching width (0) or height (1), or a blend of both in log space, or expanding /
// shrinking to fit. ConstantPixelSize uses the given scale factor.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode UiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode m) { scaleMode_ = m; }
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; }
    ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m) { matchMode_ = m; }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m; }
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s) { scaleFactor_ = s; }

    // The factor for a surface of this size.
    float ComputeScale(Vector2 surface) const;
    // Applies it to the canvas (the interface step calls this every frame).
    void Handle();

    static const std::vector<CanvasScaler*>& All();
    void Bind(Binder& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1280, 720};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0;
    float scaleFactor_ = 1;
};

}  // namespace platform

ADV_ENUM_NAMES(platform::CanvasScaler::ScaleMode,
               {"ConstantPixelSize", platform::CanvasScaler::ScaleMode::ConstantPixelSize},
               {"ScaleWithScreenSize", platform::CanvasScaler::ScaleMode::ScaleWithScreenSize})
ADV_ENUM_NAMES(platform::CanvasScaler::ScreenMatchMode,
               {"MatchWidthOrHeight", platform::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
               {"Expand", platform::CanvasScaler::ScreenMatchMode::Expand},
               {"Shrink", platform::CanvasScaler::ScreenMatchMode::Shrink})
