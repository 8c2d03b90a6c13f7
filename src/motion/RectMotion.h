#pragma once

#include "motion/RectType.h"
#include "motion/UiMotion.h"

// Eases one value of its object's rectangle (rectType) from start to end when it shows and back,
// in half the time, when it hides. It shows once when it starts (startShow) and, after that or
// when startShow is off from the outset, again each time its object is enabled (showAct).
class RectMotion final : public UiMotion {
public:
    void ShowMotion();
    void HideMotion();
    void AllHide() override { HideMotion(); }
    void Bind(platform::Binder& b);

    int startWaitFrame = 0;
    RectType rectType = RectType::width;
    float start = 0;
    float end = 0;
    bool startShow = true;
    bool showAct = true;

protected:
    void OnEnable() override;
    void Start() override;
    void Write(int k, int frames, bool forward) override;

private:
    platform::Routine StartWait();
};
