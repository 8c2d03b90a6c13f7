#pragma once

#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Selectable;
class Text;
}  // namespace platform

// One column of the sound page: its button (which carries the gauge) and the number shown.
struct OptionSoundMenuButton {
    platform::Ref<platform::Selectable> button;
    platform::Ref<platform::Text> valueText;

    void Bind(platform::Binder& b);
};
