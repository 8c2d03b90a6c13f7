#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class SceneObject;
class Text;
}  // namespace platform

// The mail app's thread screen: the partner's name in its header and the container of the
// thread's bubbles.
class MailScreenContents final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::SceneObject> parent;
};
