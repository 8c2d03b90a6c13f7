#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Image;
class SceneObject;
class Text;
}  // namespace platform

// The outgoing-call screen: the call state, the called party, its wallpaper, and the hang-up
// and redial buttons (shown, never pressed).
class PhoneCallCallingScreen final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    platform::Ref<platform::Text> modeText;
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Image> phoneBg;
    platform::Ref<platform::SceneObject> decline;
    platform::Ref<platform::SceneObject> redial;
};
