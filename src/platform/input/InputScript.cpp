/*
 * Turns a text script into a list of device events sorted by frame, then replays them into the
 * shared input devices while a world runs. Parse expands each line into its separate steps, such
 * as a press and its later release, so replay needs no timers. Attach adds a hook that runs Apply
 * before the devices commit, and Apply walks the list with a cursor that moves only forward. Parse
 * therefore has to succeed before the world starts running the script.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/PointerSpace.h"

namespace platform {

// Starts from scratch on each call, dropping earlier events and rewinding the cursor. It stops at
// the first bad line; the events of the lines before it stay in the list, unsorted, so the result
// is meant for use only after a return of true. The error text is written only on failure.
bool InputScript::Parse(std::string_view text, std::string& error) {
    events_.clear();
    next_ = 0;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    using K = Event::Kind;
    while (std::getline(in, line)) {
        ++lineNo;
        // The comment is cut off before any word is read, so it may follow an action on the same
        // line.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        int64_t frame = 0;
        std::string verb;
        // A failed read has two meanings: a line with nothing but blanks is skipped, while one
        // that starts with some other text is an error. The line counter has already moved on, so
        // messages count skipped lines too.
        if (!(words >> frame)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = "line " + std::to_string(lineNo) + ": expected a frame number";
            return false;
        }
        if (!(words >> verb) || frame < 1) {
            error = "line " + std::to_string(lineNo) + ": expected a frame of 1 or more and an action";
            return false;
        }
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        if (frame > kMaxFrame) return fail("frames go up to " + std::to_string(kMaxFrame));
        // An optional hold length: absent or below 1 is one frame; what is there must be a
        // number no longer than a whole run.
        bool badLength = false;
        // Reads the optional last word of a line. Since 1 is also a valid length, an error is
        // passed through badLength, which callers must check before they add events. The whole
        // word has to be a number: "12x" stops before its end and is refused, while "-5" parses
        // and is raised to 1.
        auto length = [&]() -> int64_t {
            std::string word;
            if (!(words >> word)) return 1;
            int64_t n = 0;
            const char* end = word.data() + word.size();
            const auto [stop, ec] = std::from_chars(word.data(), end, n);
            if (ec != std::errc() || stop != end || n > kMaxFrame) {
                badLength = true;
                return 1;
            }
            return std::max<int64_t>(n, 1);
        };
        const std::string badLengthText =
            "a length is a frame count up to " + std::to_string(kMaxFrame);
        if (verb == "key" || verb == "down" || verb == "up") {
            std::string name;
            words >> name;
            const Key key = KeyNames::Parse(name);
            // A missing name leaves the string empty and ends here as well, as does the literal
            // name "None".
            if (key == Key::None) return fail("unknown key '" + name + "'");
            if (verb == "key") {
                const int64_t frames = length();
                if (badLength) return fail(badLengthText);
                // The release falls on the first frame after the hold: "5 key A 3" presses in
                // frame 5 and releases in frame 8, so the key is held in frames 5, 6 and 7.
                events_.push_back({frame, K::KeyDown, key, 0, {}});
                events_.push_back({frame + frames, K::KeyUp, key, 0, {}});
            } else {
                events_.push_back({frame, verb == "down" ? K::KeyDown : K::KeyUp, key, 0, {}});
            }
        } else if (verb == "pad") {
            int button = -1;
            words >> button;
            if (button < 0 || button > 7) return fail("gamepad buttons are 0 to 7");
            const int64_t frames = length();
            if (badLength) return fail(badLengthText);
            events_.push_back({frame, K::PadDown, Key::None, button, {}});
            events_.push_back({frame + frames, K::PadUp, Key::None, button, {}});
        } else if (verb == "stick") {
            float x = 0, y = 0;
            if (!(words >> x >> y)) return fail("stick needs x and y");
            const int64_t frames = length();
            if (badLength) return fail(badLengthText);
            events_.push_back({frame, K::Stick, Key::None, 0, {x, y}});
            // A stick has no release event, so the hold ends with a second Stick event that puts
            // it back in the centre.
            events_.push_back({frame + frames, K::Stick, Key::None, 0, {0, 0}});
        } else if (verb == "click" || verb == "move" || verb == "tap" || verb == "tap2") {
            float x = 0, y = 0;
            if (!(words >> x >> y)) return fail(verb + " needs x and y");
            if (verb == "move") {
                events_.push_back({frame, K::MouseMove, Key::None, 0, {x, y}});
            } else if (verb == "click") {
                events_.push_back({frame, K::MouseMove, Key::None, 0, {x, y}});
                events_.push_back({frame, K::MouseDown, Key::None, 0, {x, y}});
                // The release waits for the next frame, so the button reads as held in one frame
                // and as released in the one after.
                events_.push_back({frame + 1, K::MouseUp, Key::None, 0, {x, y}});
            } else {
                // The second finger of a two-finger tap lands beside the first.
                const int fingers = verb == "tap2" ? 2 : 1;
                // The finger number travels in the button field. Finger 0 is shared with swipe,
                // and the touchscreen ignores a Down for a finger that has not lifted yet.
                for (int f = 0; f < fingers; ++f) {
                    const Vector2 at{x + 40.0f * static_cast<float>(f), y};
                    events_.push_back({frame, K::TouchDown, Key::None, f, at});
                    events_.push_back({frame + 1, K::TouchUp, Key::None, f, at});
                }
            }
        } else if (verb == "swipe") {
            float x0, y0, x1, y1;
            int frames = 0;
            if (!(words >> x0 >> y0 >> x1 >> y1 >> frames) || frames < 1) {
                return fail("swipe needs x0 y0 x1 y1 and a frame count");
            }
            // One event per frame of the swipe.
            if (frames > kMaxSwipeFrames)
                return fail("a swipe lasts at most " + std::to_string(kMaxSwipeFrames) + " frames");
            events_.push_back({frame, K::TouchDown, Key::None, 0, {x0, y0}});
            for (int i = 1; i <= frames; ++i) {
                // Starting at 1 makes the last step land exactly on the end point. "10 swipe 0 0
                // 100 0 4" goes down at x 0 in frame 10 and moves to 25, 50, 75 and 100 in frames
                // 11 to 14.
                const float t = static_cast<float>(i) / frames;
                events_.push_back({frame + i, K::TouchMove, Key::None, 0,
                                   {x0 + (x1 - x0) * t, y0 + (y1 - y0) * t}});
            }
            // Lifting one frame after the last move lets that move be reported as Moved before the
            // touch becomes Ended; in the example above this is frame 15.
            events_.push_back({frame + frames + 1, K::TouchUp, Key::None, 0, {x1, y1}});
        } else {
            return fail("unknown action '" + verb + "'");
        }
    }
    // Releases are added ahead of their time, so the list is not in frame order yet, and Apply and
    // LastFrame both need it to be. A stable sort keeps script order within a frame: after "10
    // stick 1 0 5", a later line "15 stick 0 1" still wins in frame 15, because the return to
    // centre comes first.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

void InputScript::Attach(World& world) {
    // The hook holds a pointer to this script, so the script must stay alive and at the same
    // address while the world can run it. The order -2000 puts it ahead of Input::Commit at -1000;
    // after it, every event would show one frame late.
    world.AddHook(World::Phase::PreUpdate, [this]() { Apply(Time::FrameCount()); }, -2000);
}

void InputScript::Apply(int64_t frame) {
    using K = Event::Kind;
    // Using <= rather than == means events of frames that were passed over are caught up in order
    // instead of blocking the cursor.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        // The window size passed is the screen size itself, so the scale cancels out and only y
        // flips: on a screen 600 high, y 200 becomes 400. Stick events use the raw point below,
        // since theirs is a deflection and not a position.
        const Event& e = events_[next_++];
        // Points are written as a screenshot of the run shows them: from the top left, y down.
        const Vector2 p = PointerSpace::FromWindow(e.point, Screen::Width(), Screen::Height());
        switch (e.kind) {
            case K::KeyDown: Input::Keys().SetHeld(e.key, true); break;
            case K::KeyUp: Input::Keys().SetHeld(e.key, false); break;
            case K::PadDown: Input::Pad().SetButton(e.button, true); break;
            case K::PadUp: Input::Pad().SetButton(e.button, false); break;
            case K::Stick: Input::Pad().SetStick(e.point.x, e.point.y); break;
            // A headless run starts without a mouse; a scripted one brings it.
            case K::MouseMove:
                Input::Pointer().SetPresent(true);
                Input::Pointer().SetPosition(p);
                break;
            case K::MouseDown:
                Input::Pointer().SetPresent(true);
                Input::Pointer().SetButton(0, true);
                break;
            case K::MouseUp: Input::Pointer().SetButton(0, false); break;
            case K::TouchDown: Input::Touches().Down(e.button, p); break;
            case K::TouchMove: Input::Touches().Move(e.button, p); break;
            case K::TouchUp: Input::Touches().Up(e.button, p); break;
        }
    }
}

}  // namespace platform
