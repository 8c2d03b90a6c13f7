#pragma once

#include <vector>

#include "platform/math/Vector2.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 deltaPosition;  // since the previous frame
    Vector2 startPosition;
    double startTime = 0.0;  // seconds clock when the finger went down
    TouchPhase phase = TouchPhase::Began;
    bool indirect = false;
};

// Fingers on the screen. Events (or tests) report fingers going down, moving and lifting; Commit
// once per frame turns them into this frame's touches with their phases. A lifted finger is
// reported once with phase Ended and is gone in the next frame.
class Touchscreen {
public:
    bool Supported() const { return supported_; }
    void SetSupported(bool s) { supported_ = s; }
    const std::vector<Touch>& Touches() const { return touches_; }
    int Count() const { return static_cast<int>(touches_.size()); }

    void Down(int fingerId, Vector2 position);
    void Move(int fingerId, Vector2 position);
    void Up(int fingerId, Vector2 position);
    void Commit(double now);

private:
    struct Finger {
        int id;
        Vector2 position;
        bool up;        // lifted since the last commit
        bool reported;  // already part of a frame
        Touch touch;
    };
    Finger* FindFinger(int id);

    bool supported_ = true;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
};

}  // namespace platform
