#pragma once

#include "motion/AlphaMotion.h"

// A flickering fade: each step draws a fresh random factor, so the alpha jumps about while it
// grows towards the end (or falls towards it); only the direction of start and end counts, the
// flicker spans 0..1.
class BlinkMotion final : public AlphaMotion {
protected:
    float Value(int k, int frames, float from, float to) const override;
};
