/*
 * Keeps the on/off state of a toggle in step with its group, graphic and listeners. Clicks,
 * submits and the public setters go through Set, which settles the state with the group first,
 * then fades the graphic, then calls listeners.
 */
#include "platform/ui/Toggle.h"

#include "platform/assets/Binder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = group;
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool send) {
    if (isOn_ == on) return;
    // Stored before the group is asked, so that AnyTogglesOn already sees the new state. Turning
    // off the only toggle that is on, in a group that forbids it, finds none on and puts this one
    // back on; the listeners are then told true.
    isOn_ = on;
    if (ToggleGroup* g = group_.Get(); g && IsActiveAndEnabled()) {
        if (isOn_ || (!g->AnyTogglesOn() && !g->AllowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(this, send);
        }
    }
    PlayEffect(toggleTransition_ == ToggleTransition::None);
    if (send) onValueChanged_.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic_.Get())
        g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
    // Bind writes isOn_ without going through Set, so the graphic is brought to the current state
    // here, without a fade.
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Bind(Binder& b) {
    Selectable::Bind(b);
    b.Value("isOn", isOn_);
    b.Value("toggleTransition", toggleTransition_);
    b.OptionalRef("graphic", graphic_);
    b.OptionalRef("group", group_);
    b.Event("onValueChanged", onValueChanged_);
}

}  // namespace platform
