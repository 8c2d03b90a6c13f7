#include "input/UiSubmitHandler.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/PointerEventData.h"

ADV_REGISTER_COMPONENT(UiSubmitHandler)

void UiSubmitHandler::OnSubmit(platform::BaseEventData& eventData) {
    if (callback) callback(eventData);
}

void UiSubmitHandler::OnPointerClick(platform::PointerEventData& eventData) {
    if (callback) callback(eventData);
}

void UiSubmitHandler::Bind(platform::Binder&) {}
