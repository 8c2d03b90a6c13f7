#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Image;
class SceneObject;
class Text;
}  // namespace platform

class LimitedChoice;

// The timed choice's countdown: the whole seconds left as a number and a ring of segments that
// light one after the other over the limit. Its count holds while the choice is paused; when it
// runs out the choice times out.
class LimitGauge final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    int waitFrame = 0;
    platform::Ref<LimitedChoice> limitedChoice;
    platform::Ref<platform::Text> timeText;
    platform::Ref<platform::SceneObject> aroundGauge;
    std::vector<platform::Ref<platform::Image>> aroundChildren;
    // Set at the time-out; nothing reads it.
    bool timeOut = false;

    // Frames per ring segment for a limit and a segment count (at least one frame).
    static int SegmentFrames(int limit, int segments);

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Routine WaitStart(int wait, int limit);
    platform::Routine ActLimitTime(int limit);
    platform::Routine ActLimitGauge(int limit);
    platform::Routine FlickerLight(platform::Ref<platform::Image> image, int frames);
    bool ChoiceSelected() const;
    void SetTime(int frames);
};
