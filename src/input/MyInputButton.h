#pragma once

#include <cstdint>

class MyInputContext;

// One logical button (Ok, Cancel, ...). Its device source is given by the subclass; its queries
// are gated by the context it belongs to, so that a switched-off part of the screen sees every
// button as not pressed. The button keeps updating while its context is off: a button held
// through a context switch is not seen as newly pushed when the context comes back, and its hold
// count goes on.
class MyInputButton {
public:
    virtual ~MyInputButton() = default;
    MyInputButton(const MyInputButton&) = delete;
    MyInputButton& operator=(const MyInputButton&) = delete;

    // The device state of this update.
    virtual bool GetCurrent() const = 0;

    // Each query is false while the parent context is off (or the button has no parent).
    // First held update.
    bool Push() const { return Gated() && !prev && cur; }
    bool Hold() const { return Gated() && cur; }
    // First update after letting go.
    bool Release() const { return Gated() && prev && !cur; }
    bool Free() const { return Gated() && !cur; }
    // The first held update, then held updates 20, 25, 30, ...: menus step once on the press and
    // then at a steady pace while the button stays down.
    bool Repeat() const { return Gated() && (frame == 1 || (frame > 15 && frame % 5 == 0)); }

    // Holds the button down from outside (touch gestures, pointer areas) while set, as long as
    // MyInput::AllowOverride() is on.
    void Override(bool value) { over = value; }
    bool Overridden() const { return over; }
    // Moves the button under another context (the key assignment) and returns it.
    MyInputButton& ReParent(MyInputContext* context) {
        parent = context;
        return *this;
    }
    MyInputContext* Parent() const { return parent; }
    // Consecutive updates in which the button has been held; 0 while released.
    int32_t Frame() const { return frame; }

    // One update: called once per frame by the context.
    void Update();

protected:
    explicit MyInputButton(MyInputContext* parentContext) : parent(parentContext) {}

private:
    bool Gated() const;

    bool prev = false;
    bool cur = false;
    bool over = false;
    int32_t frame = 0;
    MyInputContext* parent = nullptr;
};
