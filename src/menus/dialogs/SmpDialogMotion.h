#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class Binder;
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
class SceneObject;
}  // namespace platform

// The opening and closing motions of the phone-style dialog: the blurred background, the dark
// veil over it, and the panel that fades in and unfolds to the height of its background.
class SmpDialogMotion final : public platform::Component {
public:
    // Full-screen picture whose material blurs by "_Blur"; its ShaderController eases that.
    platform::RawImage* blur = nullptr;
    platform::Image* blackBg = nullptr;
    platform::CanvasGroup* dialogObj = nullptr;
    // The panel's background; its size, fitted by the layout, is the panel's open size.
    platform::RectTransform* dialogBgObj = nullptr;
    int blurMaxVal = 50;
    int bgMotionFrame = 30;
    float bgMotionStart = 0;
    float bgMotionEnd = 0.4f;
    int dialogMotionWaitFrame = 10;
    int dialogMotionFrame = 15;

    void ShowMotion();
    // Stops the opening motions still running and plays them backwards.
    void HideMotion();

    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void Start() override;

private:
    void Play(bool open);
    platform::Routine AlphaMotion(platform::SceneObject* target, float start, float end, int frames,
                                  int wait);
    platform::Routine Unfold(bool open, int frames, int wait);
};
