#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

// Held and released states of N buttons as a frame sees them. Events set a button down or up
// at any time; Commit, once per frame, makes the next state the frame's. A frame shows at most
// one change of each button, so a press and release that both come between two frames (a quick
// tap, or a click faster than a frame) is held for one frame and released in the next instead
// of being lost. Changes that pile up beyond a press and release behind the shown state drop
// whole press-release pairs, so the shown state never lags by more than three frames.
template <size_t N>
class ButtonStates {
public:
    bool Held(size_t i) const { return i < N && cur_[i]; }
    bool Pressed(size_t i) const { return i < N && cur_[i] && !prev_[i]; }
    bool Released(size_t i) const { return i < N && !cur_[i] && prev_[i]; }
    bool AnyHeld() const {
        for (bool b : cur_) {
            if (b) return true;
        }
        return false;
    }

    void Set(size_t i, bool held) {
        if (i >= N || held == Physical(i)) return;
        if (++changes_[i] > 3) changes_[i] -= 2;
    }
    // Everything up from the next frame on (focus lost).
    void ReleaseAll() {
        for (size_t i = 0; i < N; ++i)
            changes_[i] = cur_[i] ? 1 : 0;
    }
    void Commit() {
        prev_ = cur_;
        for (size_t i = 0; i < N; ++i) {
            if (changes_[i] == 0) continue;
            cur_[i] = !cur_[i];
            --changes_[i];
        }
    }

private:
    // The state the last event left, which frames reach after the changes still to show.
    bool Physical(size_t i) const { return cur_[i] != ((changes_[i] & 1) != 0); }

    std::array<bool, N> cur_{}, prev_{};
    std::array<uint8_t, N> changes_{};
};

}  // namespace platform
