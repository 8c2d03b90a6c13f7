/*
 * Turns the size of a canvas's surface into a scale factor and hands it to the canvas. Enabled
 * scalers sit in a shared list, and Handle passes the surface size through ComputeScale to
 * SetScaleFactor.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {
std::vector<CanvasScaler*>& Scalers() {
    static std::vector<CanvasScaler*> all;
    return all;
}
}  // namespace

const std::vector<CanvasScaler*>& CanvasScaler::All() {
    return Scalers();
}

float CanvasScaler::ComputeScale(Vector2 surface) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    const float rx = surface.x / referenceResolution_.x, ry = surface.y / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            // With a 1280x720 reference, a 2560x720 surface has ratios 2 and 1: Expand takes 1, so
            // the whole reference fits, while Shrink takes 2.
            return std::min(rx, ry);
        case ScreenMatchMode::Shrink:
            return std::max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            const float m = std::clamp(match_, 0.0f, 1.0f);
            // Blending logarithms gives a geometric mean: ratios 2 and 1 at a match of 0.5 give
            // about 1.41, not 1.5.
            const float logW = std::log2(rx), logH = std::log2(ry);
            return std::exp2(logW + (logH - logW) * m);
        }
    }
}

void CanvasScaler::Handle() {
    Canvas* canvas = Owner()->GetComponent<Canvas>();
    // Nested canvases are part of their root, so only an enabled root canvas is scaled.
    if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) return;
    if (canvas->GetRenderMode() == Canvas::RenderMode::WorldSpace) return;
    const Vector2 surface = canvas->SurfaceSize();
    // An empty surface yields no usable ratio, so the canvas keeps its previous factor.
    if (surface.x <= 0 || surface.y <= 0) return;
    canvas->SetScaleFactor(ComputeScale(surface));
}

void CanvasScaler::OnEnable() {
    Scalers().push_back(this);
    UiSystem::Ensure();
}

void CanvasScaler::OnDisable() {
    std::erase(Scalers(), this);
}

void CanvasScaler::Bind(Binder& b) {
    b.Value("uiScaleMode", scaleMode_);
    b.Value("referenceResolution", referenceResolution_);
    b.Value("screenMatchMode", matchMode_);
    b.Value("matchWidthOrHeight", match_);
    b.Value("scaleFactor", scaleFactor_);
}

}  // namespace platform
