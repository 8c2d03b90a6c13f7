#pragma once

#include <cstdint>
#include <vector>

#include "menus/options/IUIGaugeButton.h"
#include "menus/options/OptionPage.h"
#include "platform/core/Ref.h"

namespace platform {
class BaseEventData;
class Binder;
class Button;
class SceneObject;
class ScrollRect;
class Selectable;
}  // namespace platform

// The Voice page: one scrolling row of thirteen columns, a volume gauge (Up and Down) and a
// mute switch per voice entry. Nothing reaches the audio at once: a voice line reads its
// speaker's entry when it starts.
class OptionVoiceMenu final : public OptionPage, public IUIGaugeButton {
public:
    static constexpr float defaultAlpha = 0.2f;

    MenuSe OnChoice(int32_t arg) override;
    void OnPlusMinusButton(int32_t arg, int32_t value) override;

    void InitAlpha() override;
    void DefaultSet();
    // Selects the next column to the right (or left), stopping at the ends.
    void NextButton(bool right);
    void OnButtonMove(platform::BaseEventData& e, int32_t index);
    void OnButtonClick(platform::BaseEventData& e, int32_t index);

    platform::Selectable* FirstRow() const override;
    int32_t Selected() const { return selected; }

    void Bind(platform::Binder& b);

    platform::Ref<platform::ScrollRect> scroll;
    platform::Ref<platform::Button> rightButton;
    platform::Ref<platform::Button> leftButton;
    std::vector<platform::Ref<platform::Selectable>> voiceButtons;

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowValues();
    void SetLook(size_t column, bool chosen);

    int32_t selected = 0;
};
