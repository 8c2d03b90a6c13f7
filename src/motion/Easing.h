#pragma once

// Easing in the argument form of Penner's equations, with the end value as third argument:
// f(t, min, max, totaltime) is min at t = 0 and max at t = totaltime. min may be above max (the
// value eases downwards); nothing is clamped, so t outside 0..totaltime extrapolates. Routines
// call them once per frame with the frame number as time. Single precision throughout.
class Easing {
public:
    // The only one with whole-frame time.
    static float InOutSine(int t, float min, float max, int totaltime);
    static float OutCubic(float t, float min, float max, float totaltime);
    static float OutCirc(float t, float min, float max, float totaltime);
    static float InCirc(float t, float min, float max, float totaltime);
    static float InCubic(float t, float min, float max, float totaltime);
    static float OutBounce(float t, float min, float max, float totaltime);
};
