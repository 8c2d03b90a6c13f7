#pragma once

#include "platform/assets/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/ui/ILayoutElement.h"

namespace platform {

class Binder;

// Sizes its own rectangle to what its content asks for (the min or preferred size that the
// layout elements on its object report, e.g. a layout group's or a text's).
class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode m) { horizontal_ = m; }
    FitMode VerticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode m) { vertical_ = m; }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool ControlsChildren() const override { return false; }
    void Bind(Binder& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);

    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace platform

ADV_ENUM_NAMES(platform::ContentSizeFitter::FitMode,
               {"Unconstrained", platform::ContentSizeFitter::FitMode::Unconstrained},
               {"MinSize", platform::ContentSizeFitter::FitMode::MinSize},
               {"PreferredSize", platform::ContentSizeFitter::FitMode::PreferredSize})
