#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace platform {
class Binder;
class SceneObject;
}  // namespace platform

// A notification window of the message face: after waitFrame frames it grows from startSize to
// endSize over frameTime frames and fades in over twice that (InOutSine, PhoneMotion's steps).
class PhoneMailPopWindow final : public platform::Component {
public:
    // Restarts both motions from startSize and alpha 0.
    void PopWindow();
    void ScaleMotion(platform::SceneObject* obj, platform::Vector3 startSize,
                     platform::Vector3 endSize, int frame);
    void AlphaMotion(platform::SceneObject* obj, float startVal, float endVal, int frame);

    void Bind(platform::Binder& b);

    platform::Ref<platform::SceneObject> popWindow;
    int waitFrame = 0;
    int frameTime = 15;
    platform::Vector3 startSize{0.5f, 0.5f, 1};
    platform::Vector3 endSize{1, 1, 1};

protected:
    void Start() override;

private:
    platform::Routine Scale(platform::SceneObject* obj, platform::Vector3 from,
                            platform::Vector3 to, int frame);
    platform::Routine Alpha(platform::SceneObject* obj, float from, float to, int frame);
};
