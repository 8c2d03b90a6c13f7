#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class PhoneMailPopWindow;

namespace platform {
class Binder;
class Image;
}  // namespace platform

// The plain screen both phone faces can show: its wallpaper, and on the message face the
// send-mail window that pops up over it.
class OtherScreenContents final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    platform::Ref<platform::Image> phoneBg;
    platform::Ref<PhoneMailPopWindow> sendMail;
};
