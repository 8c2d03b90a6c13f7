/*
 * Sends submits and clicks down the same path; with no callback set, both are ignored.
 */
#include "input/UiSubmitHandler.h"

#include "platform/ui/PointerEventData.h"

void UiSubmitHandler::OnSubmit(platform::BaseEventData& eventData) {
    if (callback) callback(eventData);
}

void UiSubmitHandler::OnPointerClick(platform::PointerEventData& eventData) {
    if (callback) callback(eventData);
}

void UiSubmitHandler::Bind(platform::Binder&) {}
