#pragma once

#include <cstdint>
#include <vector>

#include "menus/options/IUIGaugeButton.h"
#include "menus/options/OptionPage.h"
#include "menus/options/OptionSoundMenuButton.h"
#include "platform/core/Ref.h"

namespace platform {
class BaseEventData;
class Binder;
class SceneObject;
class Selectable;
}  // namespace platform

// The Sound page: music, movie, sound-effect and voice volumes, stepped with Up and Down. Music
// and effects reach the story's sound player at once (at the script's percentage when the
// options came from the in-game menu, at 100 % from the title); movies and voices take the
// new volume when they next start.
class OptionSoundMenu final : public OptionPage, public IUIGaugeButton {
public:
    static constexpr float defaultAlpha = 0.4f;

    MenuSe OnChoice(int32_t arg) override;
    void OnPlusMinusButton(int32_t arg, int32_t value) override;

    void InitAlpha() override;
    void DefaultSet();
    void OnButtonMove(platform::BaseEventData& e, int32_t index);

    platform::Selectable* FirstRow() const override;

    void Bind(platform::Binder& b);

    std::vector<OptionSoundMenuButton> soundButtons;

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowValues();
};
