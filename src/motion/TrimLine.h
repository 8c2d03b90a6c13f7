#pragma once

#include "motion/UiMotion.h"

// Fills its image from min to max when it starts (always) and empties it back when it hides.
class TrimLine final : public UiMotion {
public:
    void HideMotion();
    void AllHide() override { HideMotion(); }
    void Bind(platform::Binder& b);

    float min = 0;
    float max = 1;

protected:
    void Start() override;
    void Write(int k, int frames, bool forward) override;
};
