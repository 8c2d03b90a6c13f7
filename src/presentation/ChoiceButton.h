#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Image;
class Text;
}  // namespace platform

class RippleMotion;

// The parts of one button of a choice template that the choice fills in and animates.
class ChoiceButton final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    platform::Ref<platform::Image> bgImage;
    platform::Ref<platform::Text> choiceText;
    platform::Ref<RippleMotion> rippleMotion;
};
