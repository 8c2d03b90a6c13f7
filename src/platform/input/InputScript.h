#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Key.h"
#include "platform/math/Vector2.h"

namespace platform {

class World;

// Device input replayed by frame, for tests and headless runs. One event per line:
//   <frame> key <Key> [frames]     hold a key (one frame unless a count is given)
//   <frame> down <Key> | up <Key>  press or let go of a key
//   <frame> pad <button> [frames]  hold a gamepad button (0..7)
//   <frame> stick <x> <y> [frames] push the left stick
//   <frame> click <x> <y>          left mouse button down and up at a point of the window
//   <frame> move <x> <y>           move the mouse
//   <frame> tap <x> <y>            one finger down and up
//   <frame> tap2 <x> <y>           two fingers down and up together (the second 40 to the right)
//   <frame> swipe <x0> <y0> <x1> <y1> <frames>   one finger moved in a straight line
// '#' starts a comment. Frames count from 1, the first frame of the run, up to kMaxFrame; a hold
// lasts at most kMaxFrame frames and a swipe at most kMaxSwipeFrames. Points are window pixels
// from the top left, y down, as a screenshot of the run shows them.
class InputScript {
public:
    static constexpr int64_t kMaxFrame = 1'000'000'000;
    static constexpr int kMaxSwipeFrames = 36'000;

    struct Event {
        int64_t frame = 0;
        enum class Kind { KeyDown, KeyUp, PadDown, PadUp, Stick, MouseMove, MouseDown, MouseUp,
                          TouchDown, TouchMove, TouchUp } kind{};
        Key key = Key::None;
        int button = 0;  // a pad button, or the finger of a touch
        Vector2 point;
    };

    // Parses a script; on a bad line returns false with "line N: reason" in error.
    bool Parse(std::string_view text, std::string& error);
    // Feeds the events of the current frame to the devices before they are committed.
    void Attach(World& world);
    const std::vector<Event>& Events() const { return events_; }
    bool Finished() const { return next_ >= events_.size(); }
    int64_t LastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

private:
    void Apply(int64_t frame);

    std::vector<Event> events_;
    size_t next_ = 0;
};

}  // namespace platform
