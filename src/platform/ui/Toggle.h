#pragma once

#include "platform/assets/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class ToggleGroup;

// An on/off control: a click or a submit flips it; its graphic (the check mark) is shown while
// on, fading when toggleTransition is Fade; onValueChanged reports the new state.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition { None, Fade };

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);
    UiEvent<bool>& OnValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void Bind(Binder& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool on, bool send);
    void PlayEffect(bool instant);

    bool isOn_ = false;
    ToggleTransition toggleTransition_ = ToggleTransition::Fade;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    UiEvent<bool> onValueChanged_;
};

}  // namespace platform

ADV_ENUM_NAMES(platform::Toggle::ToggleTransition,
               {"None", platform::Toggle::ToggleTransition::None},
               {"Fade", platform::Toggle::ToggleTransition::Fade})
