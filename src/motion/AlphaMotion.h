#pragma once

#include "motion/UiMotion.h"

// Fades the canvas group on its object (or, without one, the alpha of its image) from start to
// end when it shows and back when it hides; it shows by itself when it starts (startShow).
class AlphaMotion : public UiMotion {
public:
    void ShowMotion();
    void HideMotion();
    void AllHide() override { HideMotion(); }
    void Bind(platform::Binder& b);

    float start = 0;
    float end = 1;
    bool startShow = true;

protected:
    void Start() override;
    void Write(int k, int frames, bool forward) override;
    // The alpha for step k (0: the from-value, above frames: the to-value).
    virtual float Value(int k, int frames, float from, float to) const;
    void SetAlpha(float alpha);
};
