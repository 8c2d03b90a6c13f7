#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class PhoneMailPopWindow;

namespace platform {
class Binder;
class Image;
class Text;
}  // namespace platform

// The message face's lock screen: sender, preview line, wallpaper, and the two notification
// windows (a new mail, a new message of the finale's app).
class LockScreenContents final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Text> summaryText;
    platform::Ref<platform::Image> phoneBg;
    platform::Ref<PhoneMailPopWindow> gotMail;
    platform::Ref<PhoneMailPopWindow> tideReachWindow;
};
