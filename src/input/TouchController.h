#pragma once

#include <memory>

#include "input/MyInputContext.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class IChoiceShown;
class MyInputButton;

namespace platform {
class Binder;
class FlickRecognizer;
}  // namespace platform

// Touch gestures as one-frame presses of logical buttons: a tap presses Ok (a frame after the
// finger lifts, unless that lift was a flick), a two-finger tap Menu, a flick down Cancel, up
// Log, left Prev and right Next. Presses go to the story input; while a choice is on screen and
// no menu is open, Menu, Log, Prev and Next also press the menu input's button, and while the
// logos and the title movie play a tap also presses the menu input's Ok.
class TouchController final : public platform::Component {
public:
    // Swallows the next one-finger tap: set where a tap has just closed something (the backlog,
    // the in-game menu's back button), so that it does not also advance the story.
    static inline bool notap = false;

    // The choice menus, asked whether a choice is shown (they register themselves).
    static void SetChoices(platform::Ref<IChoiceShown> choices) { choices_ = choices; }

    TouchController();
    void Bind(platform::Binder& b);

    platform::Ref<platform::FlickRecognizer> flick;
    // Set when made; nothing reads it.
    bool smartPhone = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    using Button = MyInputContext::Button;

    void OnFlick(float x, float y);
    // The story context's button, and the menu context's too while a choice is shown and no
    // menu is open.
    void PressStoryAndChoice(Button button);
    static bool ChoiceTakesGestures();
    void ClickToButton(MyInputContext& context, Button button);
    void TapToButton(MyInputContext& context, Button button);
    platform::Routine Press(std::shared_ptr<MyInputButton> button, bool oneWait);

    int listener_ = 0;
    bool flicked_ = false;

    static inline platform::Ref<IChoiceShown> choices_;
};
