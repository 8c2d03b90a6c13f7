#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class IPhoneCallEffect;
class IPhoneMailEffect;
class ShaderController;
class TextWindow2;

namespace platform {
class Binder;
class Graphic;
}  // namespace platform

// The story screen's named effects: the script's Effect command names an effect, then gives it
// integer and text parameters by name; the parameters collect in slots and are applied as soon
// as a set is complete for the current effect. Slots keep their values across commands until an
// effect consumes them or they are cleared, so a set may be spread over several commands.
//
// It drives the story phone's two faces ("PhoneCall", "PhoneMail") with the back blur behind
// them; every other name starts nothing here and leaves no current effect.
class Effect final : public platform::Component {
public:
    // The unset value of each integer slot.
    static constexpr int32_t UnsetVal = -1;

    void ShowEffect(int32_t effectID);
    void ShaderParameter(int32_t effectID, int32_t value);
    void ShaderText(int32_t effectID, int32_t textID);
    void ParameterClear();
    // Ends every effect.
    void Clear();

    const std::optional<std::string>& PrevEffectName() const { return prevEffectName; }

    void Bind(platform::Binder& b);

    platform::Ref<IPhoneCallEffect> phoneCall;
    platform::Ref<IPhoneMailEffect> phoneMail;
    platform::Ref<platform::Graphic> backBlur;
    // Whose reading mode sets the phone's bubble speed.
    platform::Ref<TextWindow2> textWindow;

    // The integer slots.
    int32_t val = -1, startVal = 0, endVal = 0, frameVal = 0, modeVal = -1, optionVal = -1,
            connectionVal = -1, wifiVal = -1, batteryVal = -1, et_tVal = -1, mailMode = -1,
            icon = -1, left = -1, leader = -1;
    // The text slots.
    std::optional<std::string> text1, text2, screenName, labelName1, labelName2, fileName;
    int32_t currentTextID = -1;

private:
    bool Store(const std::string& name, int32_t value);
    void Phone(bool call);
    void PhoneCallMode(IPhoneCallEffect& face);
    void PhoneMailMode(IPhoneMailEffect& face);
    void BlurIn();
    void BlurOut(int waitFrame);
    ShaderController* BackBlurController() const;
    float ReadingSpeed() const;

    std::optional<std::string> prevEffectName;
};
