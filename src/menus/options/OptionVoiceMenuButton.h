#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class BaseEventData;
class Binder;
class Button;
class CanvasGroup;
class Image;
class Sprite;
class Text;
}  // namespace platform

// One column of the voice page: its look, the background shown while it is selected, and the
// mute switch of its voice entry.
class OptionVoiceMenuButton final : public platform::Component {
public:
    static constexpr std::string_view onText = "ON";
    static constexpr std::string_view offText = "OFF";

    // Takes the entry and shows its mute flag, silently.
    void InitButtonIndex(int32_t index);
    // Shows the switch; with se, Cancel for muted and Decide for unmuted.
    void SoundIconChange(bool mute, bool se);
    // Stores the flag in the entry, then shows it.
    void SoundIconChangeExec(bool mute, bool se);
    // Toggles the stored flag.
    void SoundIconChangeExec(bool se);
    // The switch pressed: toggles with its sound, then selects the column.
    void OnSoundIconButtonClick();
    // A submit on the column: a key or pad presses the switch; a pointer does nothing.
    void OnButtonSubmitSoundIconChange(platform::BaseEventData& e);

    int32_t OptionVoiceDataID() const { return optionVoiceDataID; }

    void Bind(platform::Binder& b);

    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::Image> bgImage;
    platform::Ref<platform::Button> soundIconButton;
    std::shared_ptr<platform::Sprite> onImage;
    std::shared_ptr<platform::Sprite> offImage;
    platform::Ref<platform::Text> soundIconText;

protected:
    void Awake() override;

private:
    int32_t optionVoiceDataID = 0;
};
