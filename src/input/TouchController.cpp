/*
 * Turns touches and flicks into short overrides of logical buttons. Update finds lifted fingers
 * and the flick listener reports flicks; both end in a Press routine that holds a button's
 * override across a frame. The flicked_ flag links the two paths, so that the lift ending a flick
 * is not also taken as a tap. The overrides work only while MyInput allows them, which the
 * constructor turns on.
 */
#include "input/TouchController.h"

#include <cmath>
#include <string>

#include "content/Global.h"
#include "content/IEntryPoint.h"
#include "content/StoryTrace.h"
#include "input/IChoiceShown.h"
#include "input/MenuHost.h"
#include "input/MyInput.h"
#include "input/MyInputButton.h"
#include "platform/assets/Binder.h"
#include "platform/input/FlickRecognizer.h"
#include "platform/input/Input.h"

namespace {

const char* ButtonName(MyInputContext::Button b) {
    using B = MyInputContext::Button;
    switch (b) {
        case B::Ok:
            return "Ok";
        case B::Cancel:
            return "Cancel";
        case B::Menu:
            return "Menu";
        case B::Log:
            return "Log";
        case B::Prev:
            return "Prev";
        case B::Next:
            return "Next";
        // Load, Save and the four directions have no gesture, so they need no name in the trace.
        default:
            return "?";
    }
}

}  // namespace

TouchController::TouchController() {
    smartPhone = true;
    MyInput::SetAllowOverride(true);
}

void TouchController::OnEnable() {
    if (platform::FlickRecognizer* f = flick.Get()) {
        // The listener captures this, so OnDisable has to remove it; an id of 0 stands for no
        // listener.
        listener_ = f->AddListener([this](platform::Vector2 v) { OnFlick(v.x, v.y); });
    }
}

void TouchController::OnDisable() {
    if (platform::FlickRecognizer* f = flick.Get(); f && listener_ != 0)
        f->RemoveListener(listener_);
    listener_ = 0;
}

bool TouchController::ChoiceTakesGestures() {
    const IChoiceShown* choices = choices_.Get();
    // An open menu takes precedence: the choice beneath it then gets no gestures.
    return !MenuHost::IsOpenAnyMenu() && choices && choices->IsShown();
}

void TouchController::Update() {
    const int count = platform::Input::TouchCount();
    // Returning here leaves flicked_ set, so a tap still waiting in Press can see a flick reported
    // after the lift was handled.
    if (count == 0) return;
    const platform::Touch& touch = platform::Input::GetTouch(0);
    if (touch.phase == platform::TouchPhase::Ended && !flicked_) {
        if (count == 2) {
            PressStoryAndChoice(Button::Menu);
        } else if (count == 1) {
            if (notap) {
                // Used up by one tap; a two-finger tap leaves it set.
                notap = false;
                if (StoryTrace::Enabled()) StoryTrace::Write("touch tap swallowed");
            } else {
                TapToButton(MyInput::Adv(), Button::Ok);
            }
            const IEntryPoint* startUp = Global::StartUp();
            // Outside the notap test, so a swallowed tap still reaches the menu input's Ok during
            // the start movie.
            if (startUp && startUp->IsStartMovie()) ClickToButton(MyInput::Menu(), Button::Ok);
        }
    }
    flicked_ = false;
}

void TouchController::OnFlick(float x, float y) {
    flicked_ = true;
    // The longer component decides: (3, -8) is Cancel and (-9, 4) is Prev. Equal lengths count as
    // horizontal, so (5, 5) is Next.
    if (std::fabs(x) < std::fabs(y)) {
        if (y < 0) {
            // Cancel goes to the story input alone, even while a choice is shown.
            ClickToButton(MyInput::Adv(), Button::Cancel);
            return;
        }
        PressStoryAndChoice(Button::Log);
        return;
    }
    PressStoryAndChoice(x < 0 ? Button::Prev : Button::Next);
}

void TouchController::PressStoryAndChoice(Button button) {
    ClickToButton(MyInput::Adv(), button);
    if (ChoiceTakesGestures()) ClickToButton(MyInput::Menu(), button);
}

void TouchController::ClickToButton(MyInputContext& context, Button button) {
    if (StoryTrace::Enabled()) {
        StoryTrace::Write(std::string("touch ") +
                          (&context == &MyInput::Adv() ? "story " : "menu ") + ButtonName(button));
    }
    StartRoutine(Press(context.Share(button), false));
}

void TouchController::TapToButton(MyInputContext& context, Button button) {
    // Nothing is traced yet, since the tap may still turn out to be a flick; Press writes the line
    // once that is settled.
    StartRoutine(Press(context.Share(button), true));
}

// Holds the button by shared pointer, so the override is cleared on the same button it was set on,
// even if the context has replaced it meanwhile.
platform::Routine TouchController::Press(std::shared_ptr<MyInputButton> button, bool oneWait) {
    if (oneWait) {
        co_await platform::NextFrame{};
        // The lift was the end of a flick after all.
        if (flicked_) co_return;
        if (StoryTrace::Enabled()) StoryTrace::Write("touch story Ok");
    }
    button->Override(true);
    // The button reads its override only in its own Update, so clearing it at once would leave the
    // press unseen.
    co_await platform::NextFrame{};
    button->Override(false);
}

void TouchController::Bind(platform::Binder& b) {
    b.OptionalRef("flick", flick);
}
