#pragma once

#include "menus/options/OptionSystemMenuButtonKind.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Button;
}  // namespace platform

// The two-choice control of a system row (skip mode, read-text colour, automatic sleep): the
// left button stands for false, the right for true; the caption of the side chosen is lit.
class OptionSystemModeChange final : public platform::Component {
public:
    static constexpr float hideAlpha = 0.25f;

    // Shows the stored value of the row's option (rows 0, 5 and 6; other rows stop here).
    void InitOptionSystemModeData(OptionSystemMenuButtonKind type);
    // Stores the value into the row's option and lights its side.
    void ModeChange(bool mode);
    // A side button pressed: selects the row, Cursor, then the value of that side.
    void OnButtonClick(bool mode);

    OptionSystemMenuButtonKind SystemType() const { return systemType; }

    void Bind(platform::Binder& b);

    platform::Ref<platform::Button> leftButton;
    platform::Ref<platform::Button> rightButton;

protected:
    void Awake() override;

private:
    OptionSystemMenuButtonKind systemType = OptionSystemMenuButtonKind::SkipMode;
};
