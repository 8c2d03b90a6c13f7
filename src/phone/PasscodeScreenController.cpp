/*
 * Turns a screen number into a set of active scene objects for the passcode part of the call face.
 * SwitchScreen picks the combination, Show applies it, and the keypad component is then told which
 * state to take. PhoneCallController passes its modes 100 to 103 here as 0 to 3.
 */
#include "phone/PasscodeScreenController.h"

#include "phone/EnterPasscode.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"

// Writes all four objects on each call, so nothing from the previous screen stays up. No mode
// shows unlockScreen; it is switched off each time.
void PasscodeScreenController::Show(bool prompt, bool keypad, bool lock) {
    if (platform::SceneObject* o = showPascodeScreen.Get()) o->SetActive(prompt);
    if (EnterPasscode* pad = enterPasscode.Get()) pad->Owner()->SetActive(keypad);
    if (platform::SceneObject* o = lockScreen.Get()) o->SetActive(lock);
    if (platform::SceneObject* o = unlockScreen.Get()) o->SetActive(false);
}

void PasscodeScreenController::SwitchScreen(int mode) {
    EnterPasscode* pad = enterPasscode.Get();
    switch (mode) {
        case 0:
            Show(true, false, false);
            break;
        case 1:
            // Modes 1 and 2 show the same keypad and differ only in the call that follows, which
            // is made once the pad's object is active.
            Show(false, true, false);
            if (pad) pad->SetIdleButtons();
            break;
        case 2:
            Show(false, true, false);
            if (pad) pad->InitSelectButton();
            break;
        case 3:
            Show(false, false, true);
            break;
        default:
            break;
    }
}

// The labels go straight to the keypad and are not kept here, so without a bound pad they are
// dropped.
void PasscodeScreenController::SetLabelName(std::string successLabel, std::string failureLabel) {
    if (EnterPasscode* pad = enterPasscode.Get()) {
        pad->SetLabelName(std::move(successLabel), std::move(failureLabel));
    }
}

void PasscodeScreenController::Clear() {
    Show(false, false, false);
}

void PasscodeScreenController::Bind(platform::Binder& b) {
    b.Ref("showPascodeScreen", showPascodeScreen);
    b.Ref("enterPasscode", enterPasscode);
    b.Ref("lockScreen", lockScreen);
    b.Ref("unlockScreen", unlockScreen);
}
