#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace platform {
class Binder;
class Image;
class RectTransform;
}  // namespace platform

// The glint that runs along the progress bar: it grows in from the left, runs right at `speed`
// and shrinks away past the filled end, then starts again; nothing moves below 8 % fill.
class ProgressBarLightController : public platform::Component {
public:
    platform::Image* progressBarImage = nullptr;
    platform::RectTransform* loadingEffectTrans = nullptr;
    platform::Image* loadingEffectImage = nullptr;  // the glint on loadingEffectTrans
    bool loadEffectEnable = true;
    float speed = 1;
    float width = 500;       // the bar's full width
    platform::Vector3 rect;  // the glint's start position

    void LoadingEffectScroll();
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ResetGlint();

    bool ready = false;
};
