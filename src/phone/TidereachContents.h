#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class SceneObject;
}  // namespace platform

// The finale episode's app: its main screen, its direct-message screen and the container of the
// direct-message thread.
class TidereachContents final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    platform::Ref<platform::SceneObject> mainScreen;
    platform::Ref<platform::SceneObject> dmScreen;
    platform::Ref<platform::SceneObject> dmParent;
};
