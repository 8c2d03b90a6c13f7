#pragma once

#include "platform/input/ButtonStates.h"
#include "platform/input/Key.h"

namespace platform {

// Held keys. Events (or a test) set the pending state at any time; Commit, once per frame
// before anything reads the keyboard, makes it the state of the new frame. A key pressed and
// released between two frames is held for one frame.
class Keyboard {
public:
    bool Held(Key key) const { return keys_.Held(Index(key)); }
    bool Pressed(Key key) const { return keys_.Pressed(Index(key)); }
    bool Released(Key key) const { return keys_.Released(Index(key)); }
    bool AnyHeld() const { return keys_.AnyHeld(); }

    void SetHeld(Key key, bool held) { keys_.Set(Index(key), held); }
    void ReleaseAll() { keys_.ReleaseAll(); }
    void Commit() { keys_.Commit(); }

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    static constexpr size_t N = static_cast<size_t>(Key::Count);
    ButtonStates<N> keys_;
};

}  // namespace platform
