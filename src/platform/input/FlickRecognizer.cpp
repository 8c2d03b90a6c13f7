/*
 * Watches the touches each frame and, when a gesture's only finger lifts, passes its travel to the
 * listeners if it was far and quick enough.
 */
#include "platform/input/FlickRecognizer.h"

#include "platform/assets/Binder.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace platform {

int FlickRecognizer::AddListener(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
}

void FlickRecognizer::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void FlickRecognizer::Bind(Binder& b) {
    b.Value("minDistance", minDistance);
    b.Value("maxDuration", maxDuration);
}

void FlickRecognizer::Update() {
    const int count = Input::TouchCount();
    if (count == 0) {
        maxFingers_ = 0;
        return;
    }
    // Keeps the highest count, so a two-finger gesture is not taken for a flick when its last
    // finger lifts.
    if (count > maxFingers_) maxFingers_ = count;
    const Touch& t = Input::GetTouch(0);
    if (t.phase != TouchPhase::Ended || maxFingers_ != 1) return;
    const Vector2 v = t.position - t.startPosition;
    const double duration = Time::UnscaledSeconds() - t.startTime;
    // With the defaults, 80 pixels in 0.3 seconds passes and 80 in 0.6 does not.
    if (v.Magnitude() < minDistance || duration > maxDuration) return;
    const auto listeners = listeners_;  // a listener may unsubscribe
    for (const Entry& e : listeners) e.fn(v);
}

}  // namespace platform
