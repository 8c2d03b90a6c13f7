#pragma once

// What every interface motion offers to those who hide a whole screen at once: the in-game menu
// hides every motion on screen before it closes, except those marked IgnoreHide (the choices
// mark theirs).
class IUiMotion {
public:
    virtual ~IUiMotion() = default;
    virtual bool IgnoreHide() const = 0;
    virtual void SetIgnoreHide(bool value) = 0;
    // Plays the hide direction.
    virtual void AllHide() = 0;
};
