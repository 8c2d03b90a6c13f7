#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace platform {

class Binder;

// Recognises flicks: a single finger that travels at least minDistance pixels and lifts within
// maxDuration seconds of going down. Listeners receive the screen vector (y up) in the frame the
// finger lifts. It updates before ordinary components so that they hear of a flick in the same
// frame.
class FlickRecognizer : public Component {
public:
    using Listener = std::function<void(Vector2)>;

    float minDistance = 60.0f;
    float maxDuration = 0.5f;

    int ExecutionOrder() const override { return -50; }
    int AddListener(Listener listener);
    void RemoveListener(int id);
    void Bind(Binder& b);

protected:
    void Update() override;

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    int maxFingers_ = 0;  // most fingers down at once during the current gesture
};

}  // namespace platform
