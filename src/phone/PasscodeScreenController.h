#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class EnterPasscode;

namespace platform {
class Binder;
class SceneObject;
}  // namespace platform

// The call face's four passcode screens: 0 the prompt, 1 the idle pad, 2 the active pad, 3 the
// lock screen.
class PasscodeScreenController final : public platform::Component {
public:
    // Any other mode changes nothing.
    void SwitchScreen(int mode);
    void SetLabelName(std::string successLabel, std::string failureLabel);
    void Clear();

    void Bind(platform::Binder& b);

    platform::Ref<platform::SceneObject> showPascodeScreen;
    platform::Ref<EnterPasscode> enterPasscode;
    platform::Ref<platform::SceneObject> lockScreen;
    platform::Ref<platform::SceneObject> unlockScreen;

private:
    void Show(bool prompt, bool keypad, bool lock);
};
