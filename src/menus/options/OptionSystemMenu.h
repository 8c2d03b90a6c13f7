#pragma once

#include <cstdint>
#include <vector>

#include "menus/options/IUIGaugeButton.h"
#include "menus/options/OptionPage.h"
#include "menus/options/OptionSystemMenuButtonKind.h"
#include "platform/core/Ref.h"

namespace platform {
class BaseEventData;
class Binder;
class SceneObject;
class Selectable;
class Text;
}  // namespace platform

// The System page: skip mode, skip, auto-play and text speeds, the message window's alpha,
// read-text colour and automatic sleep. Every change goes straight into the options record;
// the window alpha reaches the story's message window at once.
class OptionSystemMenu final : public OptionPage, public IUIGaugeButton {
public:
    static constexpr float defaultAlpha = 0.4f;
    // Row height in the phone layout, where the automatic-sleep row is hidden.
    static constexpr float smartPhoneRowHeight = 80.0f;

    MenuSe OnChoice(int32_t arg) override;
    void OnPlusMinusButton(int32_t arg, int32_t value) override;

    void InitAlpha() override;
    // Back to the defaults: NG when everything already holds them, else Decide.
    void DefaultSet();
    void OnButtonClick(platform::BaseEventData& e, int32_t index);
    void OnButtonMove(platform::BaseEventData& e, int32_t index);
    // Inverts the option of a two-choice row, with Cursor.
    void ModeChangeCheck(int32_t index);

    platform::Selectable* FirstRow() const override;

    void Bind(platform::Binder& b);

    platform::Ref<platform::Selectable> returnButton;
    platform::Ref<platform::Text> summaryText;
    platform::Ref<platform::Text> summaryText2;
    std::vector<platform::Ref<platform::Selectable>> systemButtons;
    OptionSystemMenuButtonKind selectedType = OptionSystemMenuButtonKind::SkipMode;

protected:
    void Awake() override;
    void Update() override;

private:
    // Puts the stored values on the controls of every row.
    void ShowValues();
};
