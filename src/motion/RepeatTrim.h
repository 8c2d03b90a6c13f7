#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace platform {
class Binder;
class Image;
}  // namespace platform

// A gauge filled by three layers, a quarter of a second apart: the bottom one (the authored
// image) and the middle one fade away once full, so one run leaves only the top layer. The
// run uses up the authored image, so a component runs once.
class RepeatTrim final : public platform::Component {
public:
    // Runs the fill up to maxPercentage (0..1). A second call, once the authored image is gone,
    // is logged and does nothing.
    void ShowAnimation();
    void Bind(platform::Binder& b);

    float maxPercentage = 0;
    int waitFrame = 0;
    int frameTime = 0;
    platform::Ref<platform::Image> image;
    platform::Color topColor{1, 1, 1, 1};
    platform::Color middleColor{1, 1, 1, 0.5f};
    platform::Color bottomColor{1, 1, 1, 0.2f};
    bool startAct = false;

protected:
    void Start() override;

private:
    platform::Routine Run();
    platform::Routine Fill(platform::Ref<platform::Image> layer, float lagSeconds, bool fadeAway);
};
