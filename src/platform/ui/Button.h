#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

// A selectable that calls onClick when clicked with the left button or submitted (submitting
// also flashes the pressed state for the fade duration).
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UiEvent<>& OnClick() { return onClick_; }
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void Bind(Binder& b);

private:
    void Press();
    UiEvent<> onClick_;
};

}  // namespace platform
