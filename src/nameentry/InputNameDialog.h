#pragma once

#include <cstdint>

#include "input/IUISelectHandlerCallback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class InputNameMenu;

namespace platform {
class Binder;
class Selectable;
class Text;
}  // namespace platform

// The name entry's question: confirm the name (defaultButton false) or reset it to the
// heroine's default name (true). Made from the screen's dialog template, it selects No when it
// starts, hands the answer to the screen and goes.
class InputNameDialog final : public platform::Component, public IUISelectHandlerCallback {
public:
    static constexpr int32_t yesButtonID = 1;
    static constexpr int32_t noButtonID = 0;

    void ShowDialogText(InputNameMenu* menu, bool defaultButton);

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;

    bool DefaultButton() const { return defaultButton; }

    void Bind(platform::Binder& b);

    platform::Ref<platform::Text> summaryText;
    platform::Ref<platform::Selectable> yesButton;
    platform::Ref<platform::Selectable> noButton;

protected:
    void Start() override;

private:
    void Answer(bool yes);

    platform::Ref<InputNameMenu> inputNameMenu;
    bool defaultButton = false;
    bool answered = false;
};
