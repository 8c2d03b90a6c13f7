#pragma once

#include "motion/UiMotion.h"
#include "platform/math/Vector3.h"

// Eases its object's scale from startSize to endSize when it shows and back when it hides (x and
// y each on the curve; z is written as 0); shows by itself when it starts (startShow).
class ScaleMotion final : public UiMotion {
public:
    void ShowMotion();
    void HideMotion();
    void AllHide() override { HideMotion(); }
    void Bind(platform::Binder& b);

    platform::Vector3 startSize;
    platform::Vector3 endSize;
    bool startShow = true;

protected:
    void Start() override;
    void Write(int k, int frames, bool forward) override;
};
