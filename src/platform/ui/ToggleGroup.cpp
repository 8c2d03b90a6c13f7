/*
 * Holds plain pointers to toggles it does not own and switches them through their own setters.
 * Those setters call back into AnyTogglesOn and AllowSwitchOff, so the toggle that stays on must
 * already report itself on.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/assets/Binder.h"
#include "platform/ui/Toggle.h"

namespace platform {

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool send) {
    // Iterates over a copy, because listeners run by SetIsOn may register or unregister toggles
    // and change toggles_.
    const auto toggles = toggles_;
    for (Toggle* t : toggles) {
        if (t == toggle) continue;
        if (send) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const Toggle* t : toggles_) {
        if (t->IsOn()) return true;
    }
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_) {
        if (t->IsOn()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool send) {
    const bool old = allowSwitchOff_;
    // Without this, the last toggle on would switch itself back on in Toggle::Set.
    allowSwitchOff_ = true;
    const auto toggles = toggles_;
    for (Toggle* t : toggles) {
        if (send) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff_ = old;
}

void ToggleGroup::Bind(Binder& b) {
    b.Value("allowSwitchOff", allowSwitchOff_);
}

}  // namespace platform
