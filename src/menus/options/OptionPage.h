#pragma once

#include <cstdint>

#include "input/IUISelectHandlerCallback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class SceneObject;
class Selectable;
}  // namespace platform

// What the options screen's pages have alike: the phone layout, in which the operation hint
// stays hidden, and a first row that the page selects when it starts and when its tab is chosen.
class OptionPage : public platform::Component, public IUISelectHandlerCallback {
public:
    // The row the page starts on; nullptr for a page without rows.
    virtual platform::Selectable* FirstRow() const = 0;
    // Every row back to its unselected look.
    virtual void InitAlpha() = 0;
    void InitSelected();

    // A row decides nothing by itself; Cancel leaves the options screen (OptionMenu::ReturnRule).
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;

    platform::Ref<platform::SceneObject> operationExplanation;
    bool smartPhone = false;

protected:
    // Binds the page's shared fields.
    void BindPage(platform::Binder& b);
    // Takes the phone layout: the operation hint is hidden.
    void UsePhoneLayout();
    void Start() override;
};
