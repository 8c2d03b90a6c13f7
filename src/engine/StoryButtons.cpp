/*
 * Samples the story buttons, chooses one action from them and the screen's state, and lets code
 * press a button for a frame. Decide reads only its arguments and changes nothing, so the caller
 * must carry the action out.
 */
#include "engine/StoryButtons.h"

#include <memory>
#include <utility>

#include "input/MyInput.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace {

// The pointer is taken by value so that the coroutine keeps the button alive while it is
// suspended.
platform::Routine ReleaseNextFrame(std::shared_ptr<MyInputButton> button) {
    co_await platform::NextFrame{};
    button->Override(false);
}

}  // namespace

StoryButtons::Pressed StoryButtons::Read(bool choiceOpen) {
    using B = MyInputContext::Button;
    const MyInputContext& adv = MyInput::Adv();
    const MyInputContext& menu = MyInput::Menu();
    auto pressed = [&](B b) { return adv.Get(b).Push() || (choiceOpen && menu.Get(b).Push()); };
    return {pressed(B::Menu), pressed(B::Log), pressed(B::Load), pressed(B::Save)};
}

StoryButtons::Action StoryButtons::Decide(const Pressed& pressed, const State& s) {
    const bool waits = s.messageWaits || s.choiceWaits;
    // The menu and the log also open over the passcode pad and over the older phone's waiting
    // message; quick load and save do not.
    const bool menuWaits = waits || s.passcodeWaits || s.phoneTextWaits;
    // A button that passes this outer test may still choose nothing; control then falls through to
    // the next button.
    if (pressed.menu && !s.backlogShown && !s.menuWait && !s.waitForDialog && !s.waitingJumpSkip) {
        if (!s.replay && menuWaits) return Action::OpenGameMenu;
        if (s.replay && s.messageWaits) return Action::AskEndReplay;
    }
    if (pressed.log && !s.menuWait && !s.backlogShown && !s.movieWait && !s.waitForDialog &&
        !s.waitingJumpSkip) {
        if (s.replay) return Action::RefuseNG;
        if (menuWaits) return Action::OpenBacklog;
    }
    if (pressed.load && !s.menuWait && !s.movieWait && !s.backlogShown && !s.waitingJumpSkip) {
        // Refusal comes before the test for a waiting screen, so a replay or a missing quick save
        // is refused even when nothing waits.
        if (s.replay || s.quickSavePos <= 0 || s.waitForDialog) return Action::RefuseNG;
        if (waits) return Action::AskQuickLoad;
    }
    if (pressed.save && !s.menuWait && !s.movieWait && !s.backlogShown && !s.waitingJumpSkip) {
        if (s.replay || s.choiceShown || s.waitForDialog) return Action::RefuseNG;
        // Loading is also offered while a choice waits, but saving needs a waiting message.
        if (s.messageWaits) return Action::QuickSave;
    }
    return Action::None;
}

void StoryButtons::PressForOneFrame(platform::Component& host, MyInputContext::Button button) {
    std::shared_ptr<MyInputButton> shared = MyInput::Adv().Share(button);
    shared->Override(true);
    host.StartRoutine(ReleaseNextFrame(std::move(shared)));
}
