#pragma once

#include <cstdint>
#include <string_view>

#include "input/IUISelectHandlerCallback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Image;
class Selectable;
}  // namespace platform

// The help screen of the in-game menu: one help picture and a return button, which is selected
// from the first frame on, so that Cancel and the button both go back to the in-game menu with
// Help selected.
class HelpMenu final : public platform::Component, public IUISelectHandlerCallback {
public:
    static constexpr std::string_view TemplateName = "HelpMenu";
    static constexpr int32_t returnButtonID = -1;

    MenuSe OnChoice(int32_t arg) override;
    // Goes back for the return button; answers Cancel (None when it cannot go back).
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;

    void Bind(platform::Binder& b);

    platform::Ref<platform::Selectable> returnButton;
    platform::Ref<platform::Image> smpImage;
    platform::Ref<platform::Image> switchImage;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Shows the in-game menu again; with any other parent (the title has no help button) the
    // error is logged, the screen stays and false is answered.
    static bool GoBack();
};
