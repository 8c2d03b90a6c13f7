#pragma once

#include <bitset>

#include "platform/input/Key.h"

namespace platform {

// Held keys. Events (or a test) set the pending state at any time; Commit, once per frame
// before anything reads the keyboard, makes it the state of the new frame.
class Keyboard {
public:
    bool Held(Key key) const { return cur_[Index(key)]; }
    bool Pressed(Key key) const { return cur_[Index(key)] && !prev_[Index(key)]; }
    bool Released(Key key) const { return !cur_[Index(key)] && prev_[Index(key)]; }
    bool AnyHeld() const { return cur_.any(); }

    void SetHeld(Key key, bool held) { pending_[Index(key)] = held; }
    void ReleaseAll() { pending_.reset(); }
    void Commit() {
        prev_ = cur_;
        cur_ = pending_;
    }

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    static constexpr size_t N = static_cast<size_t>(Key::Count);
    std::bitset<N> pending_, cur_, prev_;
};

}  // namespace platform
