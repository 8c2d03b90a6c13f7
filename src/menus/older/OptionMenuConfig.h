#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Text;
}  // namespace platform

// The older key settings page: shown with an empty explanation.
class OptionMenuConfig final : public platform::Component {
public:
    platform::Ref<platform::Text> text;

    void Show();
    void Dismiss();
    void Bind(platform::Binder& b);
};
