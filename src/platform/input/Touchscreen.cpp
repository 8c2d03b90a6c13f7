#include "platform/input/Touchscreen.h"

#include <algorithm>

namespace platform {

Touchscreen::Finger* Touchscreen::FindFinger(int id) {
    for (Finger& f : fingers_) {
        if (f.id == id && !f.up) return &f;
    }
    return nullptr;
}

void Touchscreen::Down(int fingerId, Vector2 position) {
    if (FindFinger(fingerId)) return;
    Finger f{fingerId, position, false, false, {}};
    fingers_.push_back(f);
}

void Touchscreen::Move(int fingerId, Vector2 position) {
    if (Finger* f = FindFinger(fingerId)) f->position = position;
}

void Touchscreen::Up(int fingerId, Vector2 position) {
    if (Finger* f = FindFinger(fingerId)) {
        f->position = position;
        f->up = true;
    }
}

void Touchscreen::Commit(double now) {
    // Fingers reported as ended in the last frame are gone now. A finger that went down and up
    // between two frames still begins in one frame and ends in the next.
    std::erase_if(fingers_, [](const Finger& f) { return f.reported && f.touch.phase == TouchPhase::Ended; });
    touches_.clear();
    for (Finger& f : fingers_) {
        Touch& t = f.touch;
        if (!f.reported) {
            t.fingerId = f.id;
            t.startPosition = f.position;
            t.startTime = now;
            t.position = f.position;
            t.deltaPosition = {};
            t.phase = TouchPhase::Began;
            f.reported = true;
        } else {
            t.deltaPosition = f.position - t.position;
            t.position = f.position;
            t.phase = f.up ? TouchPhase::Ended
                           : (t.deltaPosition.SqrMagnitude() > 0 ? TouchPhase::Moved
                                                                 : TouchPhase::Stationary);
        }
        touches_.push_back(t);
    }
}

}  // namespace platform
