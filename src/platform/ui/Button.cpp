/*
 * Left clicks and submits both go through Press, which invokes onClick_ only while the button is
 * active and interactable. A submit also shows the pressed state, and a routine returns to the
 * current state after the fade duration.
 */
#include "platform/ui/Button.h"

#include "platform/assets/Binder.h"
#include "platform/ui/PointerEventData.h"

namespace platform {
namespace {

Routine FinishSubmit(float duration, std::function<void()> done) {
    co_await Seconds{duration};
    done();
}

}  // namespace

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // Checked again because an onClick handler may just have disabled the button.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    StartRoutine(FinishSubmit(Colors().fadeDuration,
                              [this] { DoStateTransition(CurrentSelectionState(), false); }));
}

void Button::Bind(Binder& b) {
    Selectable::Bind(b);
    b.Event("onClick", onClick_);
}

}  // namespace platform
